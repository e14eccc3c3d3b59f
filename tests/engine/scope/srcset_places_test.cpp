// Each URL of a srcset, split as HTML splits one: at blanks, with commas taken off only at a
// URL's end, and descriptors (with their parentheses) up to the next comma.
#include "PlaceTexts.h"

namespace wendrix::testing {
namespace {

TEST(srcset_places, are_each_candidates_url) {
    expectPlaces({
        {R"(<img srcset="a.jpg">)", {"a.jpg"}},
        {R"(<img srcset="a.jpg 1x, b.jpg 2x">)", {"a.jpg", "b.jpg"}},
        {R"(<img srcset=" a.jpg 100w ,b.jpg 200w , c.jpg">)", {"a.jpg", "b.jpg", "c.jpg"}},
        {R"(<img srcset="a.jpg, b.jpg">)", {"a.jpg", "b.jpg"}},
        {R"(<img srcset="a.jpg,b.jpg 2x">)", {"a.jpg,b.jpg"}},
        {R"(<img srcset="a.jpg,,, b.jpg">)", {"a.jpg", "b.jpg"}},
        {R"(<img srcset="data:image/png;base64,iVBO 1x, b.png 2x">)",
         {"data:image/png;base64,iVBO", "b.png"}},
        {R"(<img srcset="a.jpg (x, y) 1x, b.jpg">)", {"a.jpg", "b.jpg"}},
        {"<img srcset=\"a.jpg 1x,\n\tb.jpg 2x\">", {"a.jpg", "b.jpg"}},
        {R"(<img srcset="a.jpg 1x 2x c, b.jpg">)", {"a.jpg", "b.jpg"}},
        {R"(<img srcset=", , ">)", {}},
        {R"(<img srcset="a.jpg&#44; b.jpg">)", {"a.jpg", "b.jpg"}},
        {R"(<img srcset="a.jpg&#44 b.jpg&#x20;2x">)", {"a.jpg", "b.jpg"}},
        {R"(<source data-srcset="a.webp 1x, b.webp 2x">)", {"a.webp", "b.webp"}},
        {R"(<img srcset=a.jpg,b.jpg>)", {"a.jpg,b.jpg"}},
    });
}

} // namespace
} // namespace wendrix::testing
