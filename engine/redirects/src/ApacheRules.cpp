// Apache: mod_alias's "Redirect 301" for a prefix, which carries the rest of the path on, and
// mod_rewrite's RewriteRule for an exact path and its twin. The pattern's leading slash is
// optional, so that the rules read alike in a server's configuration and in a .htaccess at
// the site's root; NE keeps the target's percent signs as they are.
#include "AddressParts.h"
#include "ModRewrite.h"
#include "PathPattern.h"
#include "RuleWriters.h"
#include "wendrix/seam/MapMessages.h"

namespace wendrix {

namespace {

// mod_rewrite reads "%1" and "%{NAME}" as variables; a backslash keeps the "%".
std::string substitution(std::string_view to) {
    std::string written;
    for (std::size_t i = 0; i < to.size(); ++i) {
        if (startsModRewriteVariable(to, i))
            written.push_back('\\');
        written.push_back(to[i]);
    }
    return written;
}

void appendRewrite(std::string& rules, std::string_view path, std::string_view end,
                   const std::string& to) {
    rules.append("RewriteRule ^/?")
        .append(regexLiteral(path))
        .append(end)
        .append(" ")
        .append(substitution(to))
        .append(" [R=301,NE,L]\n");
}

// "^/?a/?$" for "/a"; "/a/" keeps its spelling as a rule of its own before its twin's.
void appendExact(std::string& rules, const MapEntry& entry) {
    const std::string_view path = std::string_view(entry.from).substr(1);
    if (path.ends_with('/')) {
        appendRewrite(rules, path, "$", entry.to);
        appendRewrite(rules, path.substr(0, path.size() - 1), "$", entry.to);
    } else {
        appendRewrite(rules, path, path.empty() ? "$" : "/?$", entry.to);
    }
}

} // namespace

std::string apacheRules(const OrderedEntries& entries) {
    std::string rules;
    bool rewrites = false;
    for (const MapEntry* entry : entries) {
        if (!isRootPath(entry->from)) {
            appendComment(rules, messages::ruleHostOld(), *entry);
        } else if (entry->kind == MapEntryKind::Prefix) {
            rules.append("Redirect 301 ").append(entry->from).append(" ").append(entry->to);
            rules.push_back('\n');
        } else {
            rewrites = true;
            appendExact(rules, *entry);
        }
    }
    return rewrites ? std::string("RewriteEngine On\n").append(rules) : rules;
}

} // namespace wendrix
