/*
 * Replays short scripts of writes, skips and takes against a TargetHandOver and checks what each
 * take delivers. Everything runs on one thread, so the scripts pin down the order of calls and not
 * races between threads. A value arrives once, the latest write wins whichever side made it, and a
 * skip discards what was waiting.
 */
#include "engine/TargetHandOver.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One step of a hand-over's life: a write from either side, a skip, or the audio thread
// taking what is new (expecting a value, or nothing).
struct Step
{
    enum Kind { write, writeOwn, skip, take } kind;
    float value = 0.0f;
    // False by default, so a bare take step expects nothing and its value is not compared.
    bool expectsNew = false;
};

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};
} // namespace

TEST (TargetHandOverTest, TheLastValueWrittenFromEitherSideArrivesOnce)
{
    using K = Step::Kind;
    // Delivery depends on a write having happened, not on the value changing: writing 1.0 twice
    // with a take between delivers it twice.
    const Sequence sequences[] = {
        { "nothing written", { { K::take } } },
        { "a write equal to the start", { { K::write, 0.0f }, { K::take, 0.0f, true }, { K::take } } },
        { "own write", { { K::writeOwn, 2.0f }, { K::take, 2.0f, true }, { K::take } } },
        { "own write, then another side's", { { K::writeOwn, 2.0f }, { K::write, 3.0f }, { K::take, 3.0f, true }, { K::take } } },
        { "another side's, then own", { { K::write, 3.0f }, { K::writeOwn, 2.0f }, { K::take, 2.0f, true }, { K::take } } },
        { "skipped own write", { { K::writeOwn, 2.0f }, { K::skip }, { K::take } } },
        { "skipped write, then own", { { K::write, 3.0f }, { K::skip }, { K::writeOwn, 4.0f }, { K::take, 4.0f, true } } },
        { "own writes in turn", { { K::writeOwn, 1.0f }, { K::take, 1.0f, true }, { K::writeOwn, 1.0f }, { K::take, 1.0f, true }, { K::take } } },
    };

    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE (sequence.name);
        // A fresh object for each sequence keeps a pending value from leaking into the next.
        TargetHandOver handOver;
        for (const auto& step : sequence.steps)
        {
            switch (step.kind)
            {
                case K::write: handOver.write (step.value); break;
                case K::writeOwn: handOver.writeOwn (step.value); break;
                case K::skip: handOver.skipWritten(); break;
                case K::take:
                {
                    // No sequence writes -1, so a take that reports a new value without storing it
                    // fails the comparison, even when 0 is expected.
                    float taken = -1.0f;
                    EXPECT_EQ (handOver.takeNew (taken), step.expectsNew);
                    if (step.expectsNew)
                        EXPECT_EQ (taken, step.value);
                    break;
                }
            }
        }
    }
}
