/*
 * Lets the catalogue library read an engine property-list map through its own entry interface. The
 * reader holds the entries by shared pointer to const, so catalogues from sharedCache use one map
 * together, while one built from a map keeps its own.
 */
#include "app/Catalogue.h"

#include "app/GameUtil.h"

namespace {

// The property list's values as the catalogue reads them.
class ValueMapEntries : public catalogue::Entries {
public:
    explicit ValueMapEntries(engine::ValueMap dict) : dict_(std::move(dict)) {}
    bool empty() const { return dict_.empty(); }

    bool has(const std::string& key) const override { return dict_.count(key) != 0; }
    // A missing key gives no value, so it differs from a stored 0; text() gives an empty string
    // for both missing and empty.
    std::optional<long long> number(const std::string& key) const override {
        const auto it = dict_.find(key);
        if (it == dict_.end()) return std::nullopt;
        return it->second.asInt();
    }
    std::string text(const std::string& key) const override {
        const auto it = dict_.find(key);
        return it != dict_.end() ? it->second.asString() : std::string();
    }

private:
    engine::ValueMap dict_;
};

} // namespace

Catalogue::Catalogue(engine::ValueMap dict) : Catalogue(std::make_shared<const ValueMapEntries>(std::move(dict))) {}

Catalogue::Catalogue(std::shared_ptr<const catalogue::Entries> entries) : catalogue::Reader(std::move(entries)) {}

Catalogue Catalogue::fromCache() {
    return Catalogue(GameUtil::getBookDictInstance());
}

Catalogue Catalogue::sharedCache() {
    // Kept once filled; an empty catalogue is asked for again, as the cache does.
    static std::shared_ptr<const ValueMapEntries> shared;
    // Refilling replaces only the static pointer: catalogues returned earlier keep the empty
    // entries they hold.
    if (!shared || shared->empty()) shared = std::make_shared<const ValueMapEntries>(GameUtil::getBookDictInstance());
    return Catalogue(shared);
}
