// Fuzz target: the recording reader over any bytes, and every step of what it accepts played out.
#include "fuzz/FuzzSupport.h"
#include "game/core/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CAllocationBound bound(size);
    CRecording recording;
    if (!recording.read(data, size)) {
        fuzzCheck(recording.problem != CRecording::None && !recording.problemText.empty(),
                  "a refused recording says why");
        return 0;
    }
    // What the reader accepted plays to its end with exactly the steps it counted.
    const std::uint64_t counted = recording.steps;
    CRecordingPlayer player(std::move(recording));
    CStepInput input;
    while (player.nextStep(input))
        player.afterStep(0);
    fuzzCheck(player.finished() && player.stepsDone() == counted, "every counted step plays");
    return 0;
}
