// nginx: an exact path and its twin as "location =" with a return; a prefix as the same for
// its own path, and a "location ^~" of what lies below it (its twin with a slash too), which
// carries the rest of the path on. nginx picks an exact location first and then the longest prefix,
// before any regular expression, so the most specific entry wins whatever the order.
#include "AddressParts.h"
#include "PathPattern.h"
#include "RuleWriters.h"
#include "wendrix/seam/MapMessages.h"

#include <unordered_set>

namespace wendrix {

namespace {

// nginx reads a word from "#" as a comment; in quotes it is a word (no address of a map holds
// a quote).
std::string word(std::string_view value) {
    return value.starts_with('#') ? std::string("\"").append(value).append("\"")
                                  : std::string(value);
}

class NginxWriter {
public:
    void entry(const MapEntry& entry) {
        if (!isRootPath(entry.from))
            return appendComment(rules_, messages::ruleHostOld(), entry);
        exactLocation(entry.from, entry.to);
        if (entry.kind == MapEntryKind::Exact)
            return exactLocation(trailingSlashTwin(entry.from), entry.to);
        // The twin without a slash is not below; it keeps its slash off, as address mode does.
        if (entry.from.ends_with('/') && entry.from != "/")
            exactLocation(trailingSlashTwin(entry.from), trailingSlashTwin(entry.to));
        below(withoutTrailingSlash(entry.from), withoutTrailingSlash(entry.to));
    }
    std::string rules() && { return std::move(rules_); }

private:
    // A path's location is written once, for the first entry that has it: nginx refuses two.
    void exactLocation(const std::string& path, const std::string& to) {
        if (!written_.insert(path).second)
            return;
        rules_.append("location = ").append(word(path)).append(" { return 301 ");
        rules_.append(word(to)).append("; }\n");
    }
    void below(std::string_view from, std::string_view to) {
        rules_.append("location ^~ ").append(from).append("/ { rewrite ^");
        rules_.append(regexLiteral(from)).append("/(.*)$ ").append(to);
        rules_.append("/$1 permanent; }\n");
    }

    std::string rules_;
    std::unordered_set<std::string> written_;
};

} // namespace

std::string nginxRules(const OrderedEntries& entries) {
    NginxWriter writer;
    for (const MapEntry* entry : entries)
        writer.entry(*entry);
    return std::move(writer).rules();
}

} // namespace wendrix
