#pragma once

#include <string>
#include <string_view>

#include "net/records/attribute.h"

namespace engine {
class Node;
}

// How every page shows a character's attributes: the non-zero ones only, in one fixed order, each as its label, a
// colon, the value as stored and its unit.
namespace extendItemShowCell {

/// The segments joined by `splitter`, which is also trimmed from both ends (its first character, repeatedly). The
/// pages pass "\t". Empty for an all-zero attribute.
std::string GetAttributeText(const Data::Attribute& attribute, std::string_view splitter = "\n");

/// One row each, in `content`, made from `rowTemplate` (a node with a Text) or reusing the rows it has; the rows beyond
/// the last are hidden.
void PutAttributeInContentView(const Data::Attribute& attribute, engine::Node& content,
                               const engine::Node& rowTemplate);
/// The template is the container's first child. A container without children is left alone.
void PutAttributeInContentView(const Data::Attribute& attribute, engine::Node& content);
inline void PutAttributeInContentView(engine::Node& content, const engine::Node& rowTemplate,
                                      const Data::Attribute& attribute) {
    PutAttributeInContentView(attribute, content, rowTemplate);
}

}  // namespace extendItemShowCell
