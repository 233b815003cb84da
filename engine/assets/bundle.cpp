/*
 * Opens zip archives as bundles, makes their assets on demand from the descriptions in index.json,
 * and searches the open bundles by path. A Bundle registers itself in a shared list when it is
 * constructed and leaves it in Unload; the lookups at the end walk that list from its back. The
 * work is done by Contents, which maps lower-case paths to descriptions and remembers what it has
 * made. Once Contents is gone, the bundle answers every query with nothing.
 */
#include "engine/assets/bundle.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/audio_clip.h"
#include "engine/assets/prefab.h"
#include "engine/assets/sprite.h"
#include "engine/assets/zip_archive.h"
#include "engine/base/json_number.h"
#include "engine/base/log.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

using Json = nlohmann::json;

/// The oldest first. Never destroyed, since statics of the game hold bundles until the program ends.
std::vector<Bundle*>& OpenBundles() {
    static auto& bundles = *new std::vector<Bundle*>;
    return bundles;
}

// Changes only A to Z, whatever the locale; the bytes of other UTF-8 characters pass through as
// they are. Keys and queries both go through here, which is what makes paths match regardless of
// case.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

}  // namespace

/// The archive with its index, which tools/assets/bundles.py writes, and the assets made from it so far.
class Bundle::Contents {
public:
    /// `source` is what ZipArchive takes.
    template <typename Source>
    static std::unique_ptr<Contents> Open(Source source, const std::string& origin) {
        try {
            return std::make_unique<Contents>(std::make_shared<const ZipArchive>(std::move(source)));
        } catch (const std::exception& error) {
            // Covers a broken zip, a missing index and malformed JSON alike, so that callers see
            // one exception type that names the source.
            throw std::runtime_error(fmt::format("{} is not a bundle: {}", origin, error.what()));
        }
    }

    explicit Contents(std::shared_ptr<const ZipArchive> archive) : archive_(std::move(archive)) {
        Json index = Json::parse(AsText(archive_->Read("index.json")));
        name_ = index.at("name");
        for (Json& description : index.at("assets")) {
            // The key is computed before the description is moved away on the next line. Two paths
            // that differ only in case share an entry, and the later one wins.
            Entry& entry = entries_[LowerCase(description.at("path").get<std::string>())];
            entry.description = std::move(description);
        }
    }

    const std::string& Name() const { return name_; }

    std::vector<std::string> AssetNames() const {
        std::vector<std::string> names;
        for (const auto& [path, entry] : entries_) names.push_back(path);
        return names;
    }

    AssetPtr Load(std::string_view path) {
        const auto found = entries_.find(LowerCase(path));
        if (found == entries_.end()) return nullptr;

        Entry& entry = found->second;
        if (entry.asset) return entry.asset;
        // A file may still be in use elsewhere; then the same object is handed out again instead
        // of a second copy being read.
        if (AssetPtr held = entry.file.lock()) return held;
        AssetPtr made;
        log::Guard(fmt::format("Cannot load {}", path), [&] {
            const std::string own_path = entry.description.at("path");
            const std::shared_ptr<Asset> asset = Make(entry.description, own_path);
            // The part after the last slash: "etc_p/red" gives "red". Without a slash, rfind gives
            // npos, npos + 1 wraps to 0, and the whole path is the name.
            asset->name = own_path.substr(own_path.rfind('/') + 1);
            asset->path = own_path;
            // Assigned last, so an asset whose making threw halfway is never handed out. `made`
            // then stays null, nothing is remembered, and the next Load tries again.
            made = asset;
        });
        if (IsFile(entry.description)) {
            entry.file = made;
        } else {
            entry.asset = made;
        }
        return made;
    }

    std::shared_ptr<ZipArchive::File> OpenFile(std::string_view path) const {
        const auto found = entries_.find(LowerCase(path));
        if (found == entries_.end()) return nullptr;
        // The file shares ownership of the archive, so it can outlive this object. Unlike in Load,
        // a damaged entry throws here.
        return std::make_shared<ZipArchive::File>(ZipArchive::Open(archive_, found->second.description.at("file")));
    }

private:
    struct Entry {
        Json description;
        /// What was made of it, but for a file, which is held only by those who took it.
        AssetPtr asset;
        std::weak_ptr<const Asset> file;
    };

    /// Whether the asset is a file as it lies in the archive, which costs as much memory as it has bytes.
    static bool IsFile(const Json& description) {
        // Uses a default rather than at(), because Load calls this outside its guard, even for a
        // description without a kind.
        const std::string kind = description.value("kind", "");
        return kind == "text" || kind == "clip";
    }

    std::shared_ptr<Asset> Make(const Json& description, const std::string& path) {
        const std::string kind = description.at("kind");
        if (kind == "sprite") return MakeSprite(description, path);
        if (kind == "atlas") return MakeAtlas(description, path);
        if (kind == "clip") {
            auto clip = std::make_shared<AudioClip>();
            clip->seconds = description.at("seconds");
            clip->encoded = FileOf(description);
            return clip;
        }
        if (kind == "text") {
            auto text = std::make_shared<TextAsset>();
            text->bytes = FileOf(description);
            return text;
        }
        if (kind == "template") {
            auto prefab = std::make_shared<Prefab>();
            // The loader takes names without the bundle's prefix: in "etc_p", the path "etc_p/red"
            // is cut after 5 + 1 characters to "red". TemplateXml puts the prefix back, so a
            // template's path has to begin with the bundle's name.
            prefab->root = templates_.Load(path.substr(name_.size() + 1));
            return prefab;
        }
        if (kind == "dependencies") {
            auto manifest = std::make_shared<DependencyManifest>();
            description.at("bundles").get_to(manifest->dependencies);
            return manifest;
        }
        // An unknown kind fails this one asset, inside Load's guard; the rest of the bundle stays
        // usable.
        throw std::runtime_error("there is no kind of asset called " + kind);
    }

    std::shared_ptr<Sprite> MakeSprite(const Json& description, const std::string& path) {
        auto sprite = std::make_shared<Sprite>();
        const Json& size = description.at("size");
        const Json& border = description.at("border");
        const auto number = [](const Json& value) { return JsonNumber<float>(value); };
        sprite->size = {number(size.at(0)), number(size.at(1))};
        sprite->border = {number(border.at(0)), number(border.at(1)), number(border.at(2)), number(border.at(3))};
        if (sprite->size.x <= 0 || sprite->size.y <= 0) throw std::runtime_error("a sprite has no size");

        const std::string file = description.at("file");
        // Keyed by file, so sprites cut from the same image share one Picture, which bears the
        // path of the sprite that came first. If the check below throws, a null stays in the map
        // and the next attempt checks again.
        auto& picture = pictures_[file];
        if (!picture) {
            // Read when it is drawn, but missed at once.
            if (!archive_->Has(file)) throw std::runtime_error(file + " is not in the bundle");
            picture = std::make_shared<Picture>(Picture{path, {}, archive_, file});
        }
        sprite->picture = picture;
        return sprite;
    }

    std::shared_ptr<Atlas> MakeAtlas(const Json& description, const std::string& path) {
        auto atlas = std::make_shared<Atlas>();
        for (const Json& member : description.at("sprites")) {
            const std::string name = member.at("name");
            // The atlas "item_p/item" with the member "sword" gives "item_p/item:sword". Name and
            // path are set here because Load sets them only on the atlas itself. One bad member
            // fails the whole atlas.
            const std::string sprite_path = fmt::format("{}:{}", path, name);
            const std::shared_ptr<Sprite> sprite = MakeSprite(member, sprite_path);
            sprite->name = name;
            sprite->path = sprite_path;
            atlas->sprites.push_back(sprite);
        }
        return atlas;
    }

    std::optional<std::string> TemplateXml(const std::string& name) const {
        const auto found = entries_.find(LowerCase(name_ + "/" + name));
        // No value tells the loader that the bundle has no such template; a damaged file throws
        // instead.
        if (found == entries_.end()) return std::nullopt;
        return std::string(AsText(FileOf(found->second.description)));
    }

    Bytes FileOf(const Json& description) const { return archive_->Read(description.at("file")); }

    // Shared, because pictures and opened files are given it too and may be used after the bundle
    // is unloaded.
    std::shared_ptr<const ZipArchive> archive_;
    std::string name_;
    // Filled in the constructor only, so references to entries stay valid; the map's order is the
    // order AssetNames promises.
    std::map<std::string, Entry> entries_;
    std::map<std::string, std::shared_ptr<const Picture>> pictures_;
    // The callback captures `this`, so a Contents must stay at one address; Bundle keeps it behind
    // a unique_ptr.
    TemplateLoader templates_{[this](const std::string& name) { return TemplateXml(name); }};
};

BundlePtr Bundle::Open(const std::filesystem::path& file) {
    return BundlePtr(new Bundle(Contents::Open(file, file.string())));
}

BundlePtr Bundle::FromBytes(Bytes bytes, const std::string& origin) {
    return BundlePtr(new Bundle(Contents::Open(std::move(bytes), origin)));
}

// name_ is declared before contents_ and so is initialised first, while `contents` still points to
// something. As a copy, it also survives Unload.
Bundle::Bundle(std::unique_ptr<Contents> contents) : name_(contents->Name()), contents_(std::move(contents)) {
    OpenBundles().push_back(this);
}

Bundle::~Bundle() {
    Unload();
}

std::vector<std::string> Bundle::AssetNames() const {
    return contents_ ? contents_->AssetNames() : std::vector<std::string>();
}

AssetPtr Bundle::Load(std::string_view path) {
    return contents_ ? contents_->Load(path) : nullptr;
}

std::shared_ptr<ZipArchive::File> Bundle::OpenFile(std::string_view path) {
    return contents_ ? contents_->OpenFile(path) : nullptr;
}

void Bundle::Unload() {
    // Leaves the list before the contents go, so no search meets a bundle that is closing. A
    // second call changes nothing, which the destructor relies on after an explicit Unload.
    std::erase(OpenBundles(), this);
    contents_.reset();
}

namespace {

/// What `take` finds in the latest open bundle that has it, or null.
template <typename Take>
auto FromLatestBundle(Take take) -> decltype(take(std::declval<Bundle&>())) {
    const std::vector<Bundle*>& bundles = OpenBundles();
    for (auto bundle = bundles.rbegin(); bundle != bundles.rend(); ++bundle) {
        // A null result moves the search on to older bundles, so an asset that is damaged in the
        // latest one can still come from an earlier one. An exception, as OpenFile may throw, ends
        // the search.
        if (auto found = take(**bundle)) return found;
    }
    // The return type is spelled out in the signature because deduction would not reconcile
    // nullptr with the pointer type above.
    return nullptr;
}

}  // namespace

AssetPtr FindAsset(std::string_view path) {
    return FromLatestBundle([path](Bundle& bundle) { return bundle.Load(path); });
}

std::shared_ptr<ZipArchive::File> OpenAssetFile(std::string_view path) {
    return FromLatestBundle([path](Bundle& bundle) { return bundle.OpenFile(path); });
}

}  // namespace engine
