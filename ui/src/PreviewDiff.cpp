#include "wendrix/ui/PreviewDiff.h"

#include "wendrix/engine/Diff.h"
#include "wendrix/engine/Encodings.h"
#include "wendrix/engine/Run.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/InterfaceNumbers.h"

#include <cstdint>
#include <optional>

namespace wendrix::ui {

namespace {

// A pane is for reading: a diff longer than this shows its start, and says how much is left
// out, so that a page with a change on every line costs no more memory than this.
constexpr std::size_t shownBytes = 1 << 20;

// Keeps the start of the diff; its writer keeps the rest in its own spill file.
class PaneOutput : public DiffOutput {
public:
    void write(std::string_view bytes) override {
        const std::size_t room = shownBytes - std::min(shownBytes, text.size());
        text.append(bytes.substr(0, room));
        leftOut += bytes.size() - std::min(room, bytes.size());
    }
    void error(std::string_view message) override { failure.assign(message); }

    std::string text;
    std::uint64_t leftOut = 0;
    std::string failure;
};

QString shown(const std::string& bytes, const std::string& encoding) {
    const std::optional<PageEncoding> own =
        encoding.empty() ? std::nullopt : encodingForLabel(encoding);
    const std::string utf8 = own ? displayText(bytes, *own) : bytes;
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PreviewDiff::PreviewDiff(const PreparedRun& prepared, RunTarget target, Questions& questions,
                         MousePointers& pointers, FileOps& files)
    : prepared_(prepared), target_(std::move(target)), questions_(questions), pointers_(pointers),
      files_(files) {}

QString PreviewDiff::of(const std::string& file, const PageChoice& choice,
                        const std::string& encoding) const {
    RunSink quiet;
    RunServices services{questions_, quiet, files_, pointers_};
    PaneOutput output;
    try {
        if (!prepared_.diffOf(target_, file, choice, output, services))
            return fromUtf8(text::tr("The page changed since the preview; it will be left alone."));
    } catch (const RunFailure& failure) {
        return fromUtf8(failure.error().description);
    }
    if (!output.failure.empty())
        return fromUtf8(output.failure);
    QString text = shown(output.text, encoding);
    if (output.leftOut > 0)
        // TRANSLATORS: under a diff cut short in the preview's pane; %1 is a number of bytes.
        text += fromUtf8(text::fill(text::tr("… %1 more bytes of this diff are not shown.\n"),
                                    {shownCountText(static_cast<std::int64_t>(output.leftOut))}));
    return text;
}

} // namespace wendrix::ui
