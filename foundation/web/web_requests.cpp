#include "foundation/web/web_requests.h"

#include <unordered_map>

#include "engine/base/log.h"

namespace UtilsExtend {
namespace {

std::unordered_map<std::string, engine::Bytes>& FileDataCache() {
    static std::unordered_map<std::string, engine::Bytes> cache;
    return cache;
}

}  // namespace

engine::Routine PostRequest(std::string url, FormFiller dataField, TextAction returnCall, TextAction errorCall) {
    engine::web::Form form;
    dataField(form);
    const engine::web::Request request =
        engine::web::Request::Post(url, form, {.timeout_seconds = kPostTimeoutSeconds});
    co_await engine::WaitUntil([&] { return request.Done(); });

    if (!request.Error().empty()) {
        if (errorCall) errorCall(request.Error());
        engine::log::Error("{}", request.Error());
    } else if (returnCall) {
        returnCall(request.Text());
    }
}

engine::Routine DownlodFile(std::string relativePath, std::string fullPath) {
    const engine::web::Request request = engine::web::Request::Get(fullPath);
    co_await engine::WaitUntil([&] { return request.Done(); });

    if (!request.Error().empty()) {
        engine::log::Error("Cannot download {}: {}", relativePath, request.Error());
        co_return;
    }
    FileDataCache()[relativePath] = request.Body();
}

const engine::Bytes* GetFileData(const std::string& filePath) {
    const auto found = FileDataCache().find(filePath);
    return found == FileDataCache().end() ? nullptr : &found->second;
}

}  // namespace UtilsExtend
