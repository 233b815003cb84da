// Keeps the key pair that game modules are signed with, and signs them.
//
//   module-signer key SEED HEADER           makes SEED when it is missing, and writes its public key as a C++ header
//   module-signer sign SEED MODULE OUTPUT   seals the shared object MODULE for this engine

#include <fmt/core.h>
#include <sodium.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <stdexcept>

#include "engine/script/script_module.h"
#include "engine/storage/files.h"

namespace {

namespace fs = std::filesystem;
namespace script = engine::script;

// sodium_bin2hex also writes a terminating zero, so the buffer has one character more than the
// digits, and that one is dropped afterwards: 32 bytes need 65 characters and give 64.
std::string Hexadecimal(std::span<const uint8_t> bytes) {
    std::string text(2 * bytes.size() + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    text.pop_back();
    return text;
}

script::Seed ReadSeed(const fs::path& file) {
    const std::string text(engine::AsText(engine::ReadFile(file)));
    script::Seed seed{};
    size_t length = 0;
    // Spaces and newlines are skipped, which lets the newline that Key writes after the digits
    // pass. With no end pointer given, any other stray character makes the call fail, as do too
    // many digits. Too few digits do not, so the length is compared as well.
    if (sodium_hex2bin(seed.data(), seed.size(), text.data(), text.size(), " \n", &length, nullptr) != 0 ||
        length != seed.size()) {
        throw std::runtime_error(file.string() + " does not hold 64 hexadecimal digits");
    }
    return seed;
}

// Leaves a file that already holds `content` untouched, so its modification time stays and a build
// that goes by times does not redo what depends on it.
void WriteIfChanged(const fs::path& file, const std::string& content) {
    if (fs::exists(file) && engine::AsText(engine::ReadFile(file)) == content) return;
    engine::WriteFileAtomically(file, engine::AsBytes(content));
}

// An existing seed is never replaced, since modules sealed with it would no longer match the
// public key in the header. The public key is derived from the seed as read back from the file, so
// a new seed and an old one take the same path and a malformed file throws before the header is
// written.
void Key(const fs::path& seed_file, const fs::path& header) {
    if (!fs::exists(seed_file)) {
        fs::create_directories(seed_file.parent_path());
        // WriteFileAtomically creates it for its owner alone.
        engine::WriteFileAtomically(seed_file, engine::AsBytes(Hexadecimal(script::NewSeed()) + "\n"));
        fmt::print("Made a new key for signing the game module: {}\n", seed_file.string());
    }
    const script::PublicKey key = script::PublicKeyOf(ReadSeed(seed_file));
    std::string bytes;
    for (const uint8_t byte : key) bytes += fmt::format("0x{:02x}, ", byte);
    // Takes off the ", " after the last byte. In the format below, doubled braces stand for single
    // ones, so `{{{}}}` puts the list between one pair of braces.
    bytes.resize(bytes.size() - 2);
    WriteIfChanged(header, fmt::format("#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
                                       "/// The key that the game module must be signed with.\n"
                                       "constexpr std::array<uint8_t, 32> kModulePublicKey{{{}}};\n",
                                       bytes));
}

// The interface stamp goes into the seal with the module's bytes, which ties the output to the
// engine this tool was built with.
void Sign(const fs::path& seed_file, const fs::path& module, const fs::path& output) {
    const engine::Bytes sealed = script::Seal(engine::ReadFile(module), script::InterfaceStamp(), ReadSeed(seed_file));
    WriteIfChanged(output, std::string(engine::AsText(sealed)));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Keeps the key that game modules are signed with, and signs them.");
    app.require_subcommand(1);
    fs::path seed, header, module, output;
    CLI::App* key = app.add_subcommand("key", "make the key when it is missing, and write its public half");
    key->add_option("seed", seed)->required();
    key->add_option("header", header)->required();
    CLI::App* sign = app.add_subcommand("sign", "seal a game module");
    sign->add_option("seed", seed)->required();
    sign->add_option("module", module)->required();
    sign->add_option("output", output)->required();
    // On a parse error or a request for help this prints the message and returns from main, so
    // nothing below runs without a complete subcommand.
    CLI11_PARSE(app, argc, argv);
    try {
        // A subcommand converts to true when it was given on the command line. Both share the
        // variable `seed`, which is filled by whichever one was parsed.
        if (*key) Key(seed, header);
        if (*sign) Sign(seed, module, output);
    } catch (const std::exception& error) {
        fmt::print(stderr, "module-signer: {}\n", error.what());
        return 1;
    }
    return 0;
}
