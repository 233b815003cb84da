#include "shell/update/update_manifest.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/base/json_number.h"

namespace ScriptAdapter {
namespace {

using Json = nlohmann::ordered_json;

/// The member `name` of `object` as a T, `absent` when there is none. A number that T cannot hold makes the whole
/// text unreadable, as a syntax error does: 4294967303 is no version 7, and -1 no CRC 4294967295.
template <typename T>
T Number(const Json& object, const char* name, T absent) {
    return engine::JsonNumber<T>(object.value(name, Json(absent)));
}

/// As `Number`, for a count that has no sign: a version or a size below 0 is no more readable than one too large.
template <typename T>
T Count(const Json& object, const char* name) {
    const T value = Number(object, name, T{0});
    if (value < 0) {
        throw Json::out_of_range::create(406, object.at(name).dump() + " is negative where no sign is allowed",
                                         &object);
    }
    return value;
}

}  // namespace

std::optional<UpdateManifest> UpdateManifest::Parse(std::string_view text, std::string* error) {
    try {
        const Json json = Json::parse(text);
        UpdateManifest manifest;
        manifest.Version = Count<int32_t>(json, "Version");
        if (const auto items = json.find("Items"); items != json.end() && !items->is_null()) {
            manifest.Items.emplace();
            for (const auto& [name, entry] : items->items()) {
                UpdateItem& item = (*manifest.Items)[name];
                item.Name = entry.value("Name", std::string());
                item.Hash = entry.value("Hash", std::string());
                item.CRC = Number(entry, "CRC", uint32_t{0});
                item.Size = Count<int64_t>(entry, "Size");
            }
        }
        return manifest;
    } catch (const Json::exception& fault) {
        if (error) *error = fault.what();
        return std::nullopt;
    }
}

std::string UpdateManifest::ToJson() const {
    Json json = {{"Version", Version}, {"Items", nullptr}};
    if (Items) {
        json["Items"] = Json::object();
        for (const auto& [name, item] : *Items) {
            json["Items"][name] = {{"Name", item.Name}, {"Hash", item.Hash}, {"CRC", item.CRC}, {"Size", item.Size}};
        }
    }
    return json.dump();
}

std::string UnusableBecause(const UpdateManifest& manifest) {
    if (!manifest.Items) return "it has no items";
    for (const auto& [name, item] : *manifest.Items) {
        if (item.Name != name) return fmt::format("the item {} is called {}", name, item.Name);
        // What cannot be cached under its name could also leave the cache folder.
        if (!engine::TheBundleCache().FileOf(name, item.GetHash())) {
            return fmt::format("{} is not the name and hash of a bundle", name);
        }
        if (item.Size < 0) return fmt::format("{} has a negative size", name);
    }
    for (const std::string_view name : kStartUpBundles) {
        if (!manifest.Items->contains(std::string(name))) return fmt::format("it lacks {}", name);
    }
    return "";
}

}  // namespace ScriptAdapter
