// nginx's redirects: "location = OLD { return 301 NEW; }" and a prefix location's return
// (exact both: such a return sends every path below OLD to NEW itself, so only OLD and its
// twin go where the map would send them), rewrites whose pattern is a path, and the entries
// of a map of the path. Redirects inside an "if" or a regular expression's location are left
// out; every other directive and block is no redirect, and is skipped.
#include "AddressParts.h"
#include "MapLines.h"
#include "MapReaders.h"
#include "NginxTokens.h"
#include "PathPattern.h"
#include "wendrix/seam/MapMessages.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace wendrix {

namespace {

// Blocks whose lines are data of their own (types, hosts, shares), not directives.
constexpr std::string_view dataBlocks[] = {"types",       "geo",      "split_clients",
                                           "charset_map", "upstream", "match"};
constexpr std::string_view pathVariables[] = {"$uri", "$document_uri", "$request_uri"};
constexpr std::string_view locationSigns[] = {"", "=", "^~", "~", "~*"};
constexpr std::string_view rewriteFlags[] = {"", "last", "break", "redirect", "permanent"};

bool isIdentifier(std::string_view name) {
    const auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    return !name.empty() && letter(name.front()) &&
           std::ranges::all_of(name, [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

bool isOneOf(std::string_view word, std::span<const std::string_view> names) {
    return std::ranges::find(names, word) != names.end();
}

bool sendsOnItself(std::string_view target) {
    return isWholeAddress(target) || target.starts_with("$scheme");
}

using Words = std::vector<NginxToken>;

enum class BlockKind { Plain, Location, Map, Ignored };

struct Block {
    BlockKind kind = BlockKind::Plain;
    std::int64_t line = 0;
    MapSide path{};        // of a location
    bool answered = false; // a location's first return is its answer
    std::string why{};     // the redirects inside an ignored block are left out for, if any
};

// A return or rewrite that sends the browser on, not one that answers the request itself.
bool redirects(const Words& words) {
    const std::string& name = words.front().text;
    if (name == "return")
        return (words.size() == 3 && isRedirectStatus(words[1].text)) ||
               (words.size() == 2 && sendsOnItself(words[1].text));
    return name == "rewrite" && words.size() >= 3 &&
           (sendsOnItself(words[2].text) ||
            (words.size() == 4 && (words[3].text == "redirect" || words[3].text == "permanent")));
}

class NginxReader {
public:
    NginxReader(std::string_view text, MapReading& into) : tokens_(text, into), into_(into) {}

    void read() {
        Words words;
        for (NginxToken token = tokens_.next(); token.kind != NginxToken::Kind::Done;
             token = tokens_.next()) {
            if (token.kind == NginxToken::Kind::Word) {
                words.push_back(std::move(token));
                continue;
            }
            if (token.kind == NginxToken::Kind::End)
                statement(words);
            else if (token.kind == NginxToken::Kind::Open)
                open(words, token.line);
            else
                close(words, token.line);
            words.clear();
        }
        if (!words.empty())
            into_.refuse(words.front().line, messages::mapStatementNotEnded());
        if (!blocks_.empty())
            into_.refuse(blocks_.back().line, messages::mapBlockNotClosed());
    }

private:
    BlockKind inside() const { return blocks_.empty() ? BlockKind::Plain : blocks_.back().kind; }

    void statement(const Words& words) {
        if (words.empty())
            return;
        if (inside() == BlockKind::Ignored) {
            if (!blocks_.back().why.empty() && redirects(words))
                into_.leaveOut(words.front().line, blocks_.back().why);
            return;
        }
        if (inside() == BlockKind::Map)
            return mapEntry(words);
        const std::string& name = words.front().text;
        if (name == "rewrite")
            rewrite(words);
        else if (name == "return")
            returned(words);
        else if (!isIdentifier(name))
            into_.unknown(words.front().line, messages::leftOutUnknown("nginx"));
    }

    void open(const Words& words, std::int64_t line) {
        if (inside() == BlockKind::Map)
            into_.refuse(line, messages::mapWrongWords("map"));
        const std::string name = words.empty() ? "" : words.front().text;
        if (inside() == BlockKind::Ignored)
            return push(BlockKind::Ignored, line, {}, blocks_.back().why);
        if (isOneOf(name, dataBlocks))
            return push(BlockKind::Ignored, line);
        if (name == "location")
            return location(words, line);
        if (name == "map")
            return map(words, line);
        if (name == "if")
            return push(BlockKind::Ignored, line, {}, messages::leftOutSection("if"));
        if (!isIdentifier(name))
            into_.unknown(line, messages::leftOutUnknown("nginx"));
        push(BlockKind::Plain, line);
    }

    void close(const Words& words, std::int64_t line) {
        if (!words.empty())
            into_.refuse(words.front().line, messages::mapStatementNotEnded());
        if (blocks_.empty())
            into_.refuse(line, messages::mapStrayClose());
        blocks_.pop_back();
    }

    void push(BlockKind kind, std::int64_t line, MapSide path = {}, std::string why = {}) {
        blocks_.push_back({kind, line, std::move(path), false, std::move(why)});
    }

    // "location [=|^~|~|~*] PATH" or "location @NAME", the sign also joined to the path.
    void location(const Words& words, std::int64_t line) {
        std::string sign;
        MapSide path;
        if (words.size() == 3) {
            sign = words[1].text;
            path = {words[2].text, words[2].line};
        } else if (words.size() == 2) {
            const std::string& both = words[1].text;
            const std::size_t signs = std::min(both.find_first_not_of("=^~*"), both.size());
            sign = both.substr(0, signs);
            path = {both.substr(signs), words[1].line};
        }
        if (path.text.empty() || !isOneOf(sign, locationSigns))
            into_.refuse(line, messages::mapWrongWords("location"));
        if (sign.starts_with('~'))
            return push(BlockKind::Ignored, line, {}, messages::leftOutRegex());
        const bool named = path.text.starts_with('@');
        push(named ? BlockKind::Ignored : BlockKind::Location, line, std::move(path));
    }

    void map(const Words& words, std::int64_t line) {
        if (words.size() != 3)
            into_.refuse(line, messages::mapWrongWords("map"));
        // A map of anything but the path (the host, a header) holds no paths.
        push(isOneOf(words[1].text, pathVariables) ? BlockKind::Map : BlockKind::Ignored, line);
    }

    void mapEntry(const Words& words) {
        const std::string& key = words.front().text;
        const std::int64_t line = words.front().line;
        if (words.size() == 1 && (key == "hostnames" || key == "volatile"))
            return;
        if (words.size() != 2)
            into_.refuse(line, messages::mapWrongWords("map"));
        if (key == "default" || key == "include")
            return;
        if (key.starts_with('~'))
            return into_.leaveOut(line, messages::leftOutRegex());
        redirect({key, line}, words[1]);
    }

    void rewrite(const Words& words) {
        const std::int64_t line = words.front().line;
        const std::string flag = words.size() == 4 ? words[3].text : "";
        if (words.size() < 3 || words.size() > 4 || !isOneOf(flag, rewriteFlags))
            into_.refuse(line, messages::mapWrongWords("rewrite"));
        if (!redirects(words))
            return into_.leaveOut(line, messages::leftOutRewrite());
        std::string_view target = words[2].text;
        // A final "?" only keeps the request's arguments from being added.
        if (target.ends_with('?'))
            target.remove_suffix(1);
        takeRewrite(rewriteEntry(words[1].text, target, false), line, into_);
    }

    // "return CODE URL" or "return URL" (a 302). A return of another status (403, 404, 204,
    // with or without a text) answers the request itself: no redirect, nothing to list.
    void returned(const Words& words) {
        const std::int64_t line = words.front().line;
        const bool urlAlone = words.size() == 2 && sendsOnItself(words[1].text);
        if (words.size() == 2 && isDigits(words[1].text)) {
            if (isRedirectStatus(words[1].text))
                into_.leaveOut(line, messages::leftOutNoNewAddress());
            return;
        }
        if (!urlAlone && (words.size() != 3 || !isDigits(words[1].text)))
            into_.refuse(line, messages::mapWrongWords("return"));
        if (!urlAlone && !isRedirectStatus(words[1].text))
            return;
        const NginxToken& target = words.back();
        const auto location =
            std::ranges::find(blocks_.rbegin(), blocks_.rend(), BlockKind::Location, &Block::kind);
        if (location == blocks_.rend())
            return into_.leaveOut(line, target.text.find('$') == std::string::npos
                                            ? messages::leftOutWholeServer()
                                            : messages::leftOutVariables());
        if (!std::exchange(location->answered, true))
            redirect(location->path, target);
    }

    void redirect(const MapSide& from, const NginxToken& to) {
        if (to.text.empty())
            return into_.leaveOut(to.line, messages::leftOutNoNewAddress());
        if (to.text.find('$') != std::string::npos)
            return into_.leaveOut(to.line, messages::leftOutVariables());
        into_.take(from, {to.text, to.line}, MapEntryKind::Exact);
    }

    NginxTokens tokens_;
    MapReading& into_;
    std::vector<Block> blocks_;
};

} // namespace

void readNginx(std::string_view text, MapReading& into) {
    NginxReader(text, into).read();
}

} // namespace wendrix
