// Metafiles from outside, both the older and the enhanced form, as logos and product pictures bring them: drawn
// into a small frame and into a wide one. A picture that is drawn fills exactly the size it answers, which lies
// within the frame, and comes only from bytes that say they are a metafile.
#include "platform/core/metafile.h"
#include "fuzz_support.h"

#include <QGuiApplication>

#include <cstdlib>

// The font library keeps what it looks up for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

/// Letters are drawn only with the fonts of a running program, so the words of a picture are played as well.
void runningProgram() {
    static int argc = 1;
    static char name[] = "fuzz_metafile";
    static char* argv[] = {name, nullptr};
    static const bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        return true;
    }();
    (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    runningProgram();
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const bool metafile = core::isMetafile(bytes);
    for (const QSize frame : {QSize(48, 48), QSize(320, 90)}) {
        const std::optional<core::MetafilePicture> picture = core::drawMetafile(bytes, frame);
        if (!picture)
            continue;
        if (!metafile || picture->size.isEmpty() || picture->size.width() > frame.width() ||
            picture->size.height() > frame.height() ||
            picture->argb.size() != std::size_t(picture->size.width()) * std::size_t(picture->size.height()))
            std::abort();
    }
    return 0;
}
