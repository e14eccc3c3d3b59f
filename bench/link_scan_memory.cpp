// A page of the given size in MB streamed through the link scan in 64 KiB pieces, never held
// whole, for the memory the scan takes: run it under /usr/bin/time -v. It prints the places
// it kept and the ranges' share of that memory.
#include "LinkScanPages.h"
#include "wendrix/scope/LinkPlaces.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 160;
    const bool inScripts = argc > 2 && std::string(argv[2]) == "scripts";
    const std::string piece = wendrix::bench::pageOf(64 * 1024);
    wendrix::LinkScanOptions options;
    options.inScripts = inScripts;
    options.memoryLimit = std::size_t{1} << 30;
    wendrix::LinkScanner scanner(options);
    std::size_t fed = 0;
    for (; fed < megabytes * 1000 * 1000; fed += piece.size())
        scanner.feed(piece);
    scanner.finish();
    const auto places = scanner.takePlaces();
    std::printf("%zu bytes fed, %zu places kept in %zu bytes of ranges\n", fed, places.size(),
                places.capacity() * sizeof(wendrix::PlaceRange));
    return 0;
}
