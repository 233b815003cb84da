#pragma once

#include <functional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/scene/routine.h"
#include "engine/web/request.h"

// Requests that are routines: start one with engine::StartRoutine, which sends it inside the call.
namespace UtilsExtend {

using FormFiller = std::function<void(engine::web::Form&)>;
using TextAction = std::function<void(const std::string&)>;

/// How long a form post may take in all.
inline constexpr double kPostTimeoutSeconds = 10;

/// Posts the form that `dataField` fills, which must be given. Then exactly one of the actions runs, when given: on an
/// HTTP status of 400 or more or a failed transfer `errorCall` with the reason, which is also logged as an error;
/// otherwise `returnCall` with the body, which may be empty. Nothing is retried.
engine::Routine PostRequest(std::string url, FormFiller dataField, TextAction returnCall, TextAction errorCall);

/// Fetches `fullPath` and keeps its bytes under `relativePath`, in place of any earlier ones. A failed download is
/// logged and keeps nothing.
engine::Routine DownlodFile(std::string relativePath, std::string fullPath);

/// The bytes downloaded for the path; null when there are none. Good until the next download of the same path.
const engine::Bytes* GetFileData(const std::string& filePath);

}  // namespace UtilsExtend
