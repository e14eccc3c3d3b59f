#pragma once

#include "RewritePassFixture.h"
#include "support/FaultyFileOps.h"

#include <string>
#include <sys/xattr.h>

namespace wendrix::testing {

// Two pages with one change each: "bad.htm", where a test makes a step fail, and
// "good.htm", which must be saved all the same.
class FaultTableFixture : public RewritePassFixture {
public:
    static constexpr const char* original = "<p>old</p>\r\n";
    static constexpr const char* rewritten = "<p>new</p>\r\n";

protected:
    FaultTableFixture() {
        state.reportWhenDone = true;
        writeFile(site / "bad.htm", original);
        writeFile(site / "good.htm", original);
    }

    // False where the file system of site takes no user attributes.
    bool giveAttribute(const std::string& page, const std::string& name,
                       const std::string& value) const {
        return ::setxattr(inSite(page).c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
    }
};

} // namespace wendrix::testing
