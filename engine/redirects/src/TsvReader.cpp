// The table of tabs address mode always read: the old address, a tab, the new one, a line a
// pair; each is a prefix, the old address and what lies below it.
#include "MapLines.h"
#include "MapReaders.h"
#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/seam/Messages.h"

namespace wendrix {

void readTsv(std::string_view text, MapReading& into) {
    forEachLine(text, [&](std::string_view line, std::int64_t number) {
        if (isQuiet(line))
            return;
        if (!isValidUtf8(line))
            into.refuse(number, messages::pairNotUtf8());
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            into.refuse(number, messages::pairWithoutTab());
        if (tab == 0)
            into.refuse(number, messages::pairWithEmptySearch());
        into.take({std::string(line.substr(0, tab)), number},
                  {std::string(line.substr(tab + 1)), number}, MapEntryKind::Prefix);
    });
}

} // namespace wendrix
