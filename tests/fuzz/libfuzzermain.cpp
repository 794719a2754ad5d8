/*
 * Gives libFuzzer its two entry points for the single harness named by VK7_FUZZ_HARNESS: setup
 * creates the Qt application and the targets and stops on an unknown name, then each input goes to
 * that harness's run function.
 */
#include "fuzztarget.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

// The entry points of the fuzzing program of one harness (VK7_FUZZ_HARNESS).
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
    FuzzTarget::setUp();
    if (!FuzzTarget::all().contains(QStringLiteral(VK7_FUZZ_HARNESS)))
        qFatal("no harness " VK7_FUZZ_HARNESS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // The run function is looked up only on the first input; setup has already confirmed the name
    // exists.
    static const FuzzTarget::Run run = FuzzTarget::all().value(QStringLiteral(VK7_FUZZ_HARNESS));
    run(bytes);
    return 0;
}
