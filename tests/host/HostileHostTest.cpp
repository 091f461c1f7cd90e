/*
 * Drives a loaded plug-in with broken state chunks, non-finite values, unusable stream settings,
 * missing pointers and state changes made while audio runs, then checks that it keeps its state or
 * plays on. The chunk helpers turn text into framed bytes and back, so a test can take the current
 * state, edit one attribute and send it in again. Results are judged by comparing whole chunks,
 * single parameters or output samples. Where an effect arrives later through the message thread,
 * AudioThread or settle keeps blocks flowing, and eventually polls for the result.
 */
#include "HostFixture.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

// What a careless or hostile host sends: chunks made to break a parser, values and rates
// that are no numbers, opcodes by their real numbers, calls out of order and odd buffers.

namespace
{
enum HostIndex
{
    // These are the indices handed to setParameter and getParameter, so they must follow the
    // plug-in's parameter order. The gaps are parameters that no test here addresses by name.
    treshold = 0, attack = 1, release = 2, ratio = 3, mix = 6, bypass = 8,
    isAutoTreshold = 12, isAutoRatio = 18, isAutoAttack = 24, isAutoRelease = 30, limiter = 34
};

// Bounds the loops that touch each index, 0 to 35, including those without a name above.
constexpr int numHostParameters = 36;

// The numbers hosts send for requests that the interface header knows only by a stand-in.
constexpr int hostSetBypass = 44;

// Compares unequal to everything, itself included, so a check against it fails; attributeOf relies
// on that.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Frames text as a state chunk: four marker bytes, the text's length in four bytes, the text, and
// a zero byte. A text of 300 characters gives the length bytes 2c 01 00 00 and a chunk of 309
// bytes.
std::vector<char> chunkOf (const std::string& text)
{
    std::vector<char> chunk { 'V', 'C', '2', '!' };
    const auto length = (unsigned) text.size();
    // Low byte first, whatever the byte order of the machine.
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back ((char) ((length >> shift) & 0xff));
    chunk.insert (chunk.end(), text.begin(), text.end());
    // The closing zero is not part of the length written above.
    chunk.push_back (0);
    return chunk;
}

// Undoes chunkOf without checking the marker or the length field. Chunks of nine bytes or fewer
// hold no text; the size test also keeps the unsigned subtraction from wrapping.
std::string textOf (const std::vector<char>& chunk)
{
    return chunk.size() > 9 ? std::string (chunk.data() + 8, chunk.size() - 9) : std::string();
}

// The chunk's text with one attribute's value replaced (the attribute must be there).
std::string withAttribute (std::string text, const std::string& name, const std::string& value)
{
    // The leading space and the ="  after the name make the match exact: "treshold" is not found
    // inside "isautotreshold".
    const auto start = text.find (" " + name + "=\"");
    if (start == std::string::npos)
    {
        ADD_FAILURE() << name << " is not in the chunk";
        return text;
    }
    // The 3 stands for the space, the equals sign and the opening quote. In ' mix="1"' the value
    // starts 3 + 3 = 6 characters after the space.
    const auto valueStart = start + name.size() + 3;
    // The value goes in as it is, without escaping, so callers can plant malformed references and
    // must escape whatever is meant to be valid.
    return text.replace (valueStart, text.find ('"', valueStart) - valueStart, value);
}

// Reads one attribute as a number; strtod stops at the closing quote. A missing attribute yields
// NaN, which makes the caller's EXPECT_NEAR fail instead of passing on some default.
double attributeOf (const std::vector<char>& chunk, const std::string& name)
{
    const auto text = textOf (chunk);
    const auto start = text.find (" " + name + "=\"");
    return start == std::string::npos ? notANumber : std::strtod (text.c_str() + start + name.size() + 3, nullptr);
}

// Reserves the full length first, as some callers ask for more than a million characters. A count
// of zero gives an empty string.
std::string repeated (const std::string& piece, size_t count)
{
    std::string text;
    text.reserve (piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Makes a path that counts as absolute on the platform the test runs on.
std::string absolutePathOf (const std::string& tail)
{
#ifdef _WIN32
    return "C:\\" + tail;
#else
    return "/" + tail;
#endif
}

// Plays blocks of a sine on its own thread, as a host's audio thread does, until stopped.
class AudioThread
{
public:
    // The thread starts in the initialiser list, so blocks may already be playing when the
    // constructor returns. The instance must be prepared before and must outlive this object.
    explicit AudioThread (VstInstance& instanceIn) : instance (instanceIn), thread ([this] { run(); }) {}
    // Joining guarantees that no processReplacing call is under way or still to come once the
    // object is gone, also when a test leaves early through an assertion.
    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    // Once false it stays false, so one look at the end covers each block checked until then.
    [[nodiscard]] bool allFinite() const noexcept { return finite.load(); }

private:
    // A block of 512 samples lasts about 10.7 ms at 48 kHz, but the pause is only about 1 ms.
    // Blocks thus usually come faster than real time, which gives the test thread's calls more
    // chances to overlap with one.
    void run()
    {
        StereoBuffers buffers (512);
        double phase = 0.0;
        while (running)
        {
            buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
            instance.processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
            if (! buffers.outputsWrittenAndFinite())
                finite = false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    VstInstance& instance;
    std::atomic<bool> running { true }, finite { true };
    // Declared last, because members are initialised in this order: run() uses the instance and
    // both flags from its first moment.
    std::thread thread;
};

// Lets the plug-in's message thread deliver what the last calls posted, with blocks running.
void settle (VstInstance& instance, int blocks = 30)
{
    // Plays on the caller's thread and does not look at the output. The default of 30 blocks with
    // 3 ms pauses takes at least 90 ms.
    StereoBuffers buffers (512);
    double phase = 0.0;
    for (int block = 0; block < blocks; ++block)
    {
        buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
        instance.processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
        std::this_thread::sleep_for (std::chrono::milliseconds (3));
    }
}

// Waits, up to a few seconds, for what only the message thread and later blocks bring about.
template <typename Condition>
bool eventually (Condition condition)
{
    // The steady clock keeps the limit unaffected by changes to the system time. The condition is
    // tested before the limit, so it runs at least once, and a slow condition can stretch the wait
    // beyond five seconds.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > giveUpAt)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}

// Compares exactly, without tolerance, as a bypassed signal must be the input itself. A NaN in the
// output counts as a difference.
bool outputsEqualInputs (StereoBuffers& buffers)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffers.getNumSamples(); ++i)
            if (buffers.getOutputs()[channel][i] != buffers.getInputs()[channel][i])
                return false;
    return true;
}
} // namespace

TEST_F (HostTest, ChunksMadeToBreakTheParserChangeNothing)
{
    // The live value is 0.125 while the edited text says 0.25, so a chunk that is wholly or partly
    // taken shows up in the comparison with the earlier state.
    plugin->setParameter (treshold, 0.125f);
    const auto before = plugin->getChunk();
    const auto good = withAttribute (textOf (before), "treshold", "0.25");
    // The last "/>" is where further attributes or other text can be put into an otherwise valid
    // state.
    const auto closing = good.rfind ("/>");
    ASSERT_NE (closing, std::string::npos);
    // Works on a copy, so each case starts from the same valid text.
    const auto withBeforeEnd = [&] (const std::string& insert) { return std::string (good).insert (closing, insert); };

    // Each level refers ten times to the one below: 10^12 copies of "x" when expanded.
    std::string nestedEntities = "<!DOCTYPE C [<!ENTITY e0 \"x\">";
    for (int level = 1; level <= 12; ++level)
        nestedEntities += "<!ENTITY e" + std::to_string (level) + " \""
                          + repeated ("&e" + std::to_string (level - 1) + ";", 10) + "\">";
    // This single reference is what would set off the expansion; the text itself stays below one
    // kilobyte.
    nestedEntities += "]><C mix=\"&e12;\"/>";

    // The names a0 to a1999 are all different, so a refusal cannot be put down to a repeated
    // attribute, which XML forbids.
    std::string manyAttributes;
    for (int i = 0; i < 2000; ++i)
        manyAttributes += " a" + std::to_string (i) + "=\"1\"";

    // The two long paths separate a limit on the number of references from one on the total size:
    // 100,000 times "&lt;" is 400,000 characters, 300,000 times is 1,200,000.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        { "self-referring entity", "<!DOCTYPE C [<!ENTITY a \"&?a;\">]><C mix=\"&a;\"/>" },
        { "nested entities", nestedEntities },
        { "comment", withBeforeEnd ("><!-- x --></Compressor") },
        { "unknown entity", withAttribute (good, "Target_Folder", "A&b;") },
        { "entity without its semicolon", withAttribute (good, "Target_Folder", "A&amp") },
        { "character reference without digits", withAttribute (good, "Target_Folder", "A&#;") },
        { "more attributes than a state holds", withBeforeEnd (manyAttributes) },
        { "more references than a state holds", withAttribute (good, "Open_Save_Dir", absolutePathOf (repeated ("&lt;", 100000))) },
        { "larger than a state can be",
          withAttribute (good, "Open_Save_Dir", absolutePathOf (repeated ("&lt;", 300000))) },
        { "cut-off UTF-8 sequence in a value", withBeforeEnd (" x=\"\xf0\"") },
        { "ends in a UTF-8 lead byte and >", good.substr (0, closing) + "\xf0>" },
        { "ends in a lone continuation byte", good.substr (0, closing) + " x=\"\x80\"/>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        plugin->setChunk (chunkOf (c.text));
        // Comparing the whole chunk also catches a state applied halfway, with early attributes
        // taken before the parser met the broken part. Nothing is reset between cases, so one
        // chunk that gets through can make later cases fail too.
        EXPECT_EQ (plugin->getChunk(), before);
    }

    // The same state without the hostile parts is taken, plain UTF-8 text included.
    plugin->setChunk (chunkOf (withAttribute (good, "Target_Folder", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")));
    EXPECT_EQ (plugin->getParameter (treshold), 0.25f);
    // Non-ASCII text is written back as decimal character references, one for each code point and
    // not for each byte: c3 a9 becomes 233, e2 82 ac becomes 8364, and the four bytes f0 9f 98 80
    // become 128512.
    EXPECT_NE (textOf (plugin->getChunk()).find ("Target_Folder=\"&#233;&#8364;&#128512;\""), std::string::npos);
}

TEST_F (HostTest, LongestStatesTheProductWritesAreTaken)
{
    // A folder path of 32,767 characters (the most a Windows path holds) of which each is
    // written as a character reference, names with every predefined entity, and plain
    // non-ASCII text: what the bounds on a chunk must leave room for.
    const auto longPath = absolutePathOf (repeated ("&#54620;", 32760));
    // Written in the very form the plug-in uses itself, with a plain apostrophe and the tab as a
    // reference, since the restored chunk is compared byte for byte below.
    const std::string name = "&amp;&lt;&gt;&quot;' &#233;&#8364;&#128512;&#9;";
    auto text = withAttribute (textOf (plugin->getChunk()), "Open_Save_Dir", longPath);
    text = withAttribute (text, "Target_Folder", name);
    text = withAttribute (text, "Saved_Target_File", name);
    text = withAttribute (text, "treshold", "0.25");

    // The path alone takes 32,760 references of eight characters, or 262,080 characters, so a size
    // limit on chunks has to lie above that.
    const auto chunk = chunkOf (text);
    plugin->setChunk (chunk);
    EXPECT_EQ (plugin->getParameter (treshold), 0.25f);
    const auto restored = plugin->getChunk();
    // Checked on its own because a failure here reports both lengths, which the comparison of the
    // bytes does not.
    EXPECT_EQ (textOf (restored).size(), text.size());
    EXPECT_TRUE (restored == chunkOf (text)) << "the restored state differs from the one given";
}

TEST_F (HostTest, NonFiniteValuesFromTheHostChangeNothing)
{
    // Spreads 0, 0.25, 0.5 and 0.75 over the indices; index 6, for instance, gets 0.5.
    for (int i = 0; i < numHostParameters; ++i)
        plugin->setParameter (i, (float) (i % 4) / 4.0f);
    const auto before = plugin->getChunk();

    for (int i = 0; i < numHostParameters; ++i)
    {
        SCOPED_TRACE (i);
        // The value read back is the reference, not the one written, so a parameter that rounds to
        // steps is judged fairly.
        const auto value = plugin->getParameter (i);
        const auto display = plugin->getText (effGetParamDisplay, i);

        for (const float hostile : { notANumber, infinity, -infinity })
        {
            plugin->setParameter (i, hostile);
            EXPECT_EQ (plugin->getParameter (i), value) << hostile;
        }

        // The same values as typed text, which takes another way into the plug-in. "1e999" looks
        // like an ordinary number but is too large for a double and overflows to infinity when
        // parsed.
        for (const char* typed : { "nan", "NaN", "inf", "-inf", "1e999" })
        {
            // The dispatcher takes a writable pointer, hence a fresh copy for each call.
            std::string text = typed;
            plugin->dispatch (effString2Parameter, i, 0, text.data());
            EXPECT_EQ (plugin->getParameter (i), value) << typed;
        }
        EXPECT_EQ (plugin->getText (effGetParamDisplay, i), display);
    }
    // Catches what the checks by index miss, such as state without a parameter or one index
    // changing another.
    EXPECT_EQ (plugin->getChunk(), before);
}

TEST_F (HostTest, RatesAndBlockSizesThatCannotBeUsedAreIgnored)
{
    // Each row has one unusable value beside a usable one, so the two are tested apart. The last
    // size is 2 to the power of 40, whose low 32 bits are zero: cut down to an int it would turn
    // into 0.
    const struct
    {
        float rate;
        VstIntPtr blockSize;
    } announcements[] = {
        { -1.0f, 512 }, { 0.0f, 512 }, { notANumber, 512 }, { infinity, 512 },
        { 48000.0f, 0 }, { 48000.0f, -512 }, { 48000.0f, (VstIntPtr) 1 << 40 },
    };

    for (const float limiterOn : { 0.0f, 1.0f })
        for (const auto& announced : announcements)
        {
            SCOPED_TRACE (std::to_string (limiterOn) + " " + std::to_string (announced.rate) + " "
                          + std::to_string (announced.blockSize));
            plugin->setParameter (limiter, limiterOn);
            // Usable settings come first, so that there is something to fall back on. The bad ones
            // follow while processing is suspended, and the plug-in is then resumed through the
            // plain opcode, which announces nothing new.
            plugin->prepare (48000.0, 512);
            plugin->suspend();
            plugin->dispatch (effSetSampleRate, 0, 0, nullptr, announced.rate);
            plugin->dispatch (effSetBlockSize, 0, announced.blockSize);
            plugin->dispatch (effMainsChanged, 0, 1);

            StereoBuffers buffers (512);
            double phase = 0.0;
            float peak = 0.0f;
            for (int block = 0; block < 40; ++block)
            {
                buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
                plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
                ASSERT_TRUE (buffers.outputsWrittenAndFinite());
                // Overwritten by each block, so only the last of the 40 counts, after more than
                // 400 ms of sound. A delay or fade at the start therefore cannot fail the check,
                // whose limit of 0.01 lies about 34 dB below the sine's 0.5.
                peak = buffers.outputPeak();
            }
            EXPECT_GT (peak, 0.01f);
            plugin->dispatch (effMainsChanged, 0, 0);
        }
}

TEST_F (HostTest, HostBypassSwitchesTheOwnBypass)
{
    char canDo[] = "bypass";
    EXPECT_EQ (plugin->dispatch (effCanDo, 0, 0, canDo), 1);

    // Chosen with the 0.9 sine below so that the processed output differs from the input;
    // otherwise the check after switching bypass off would prove nothing.
    plugin->setParameter (treshold, 0.2f);
    plugin->setParameter (mix, 1.0f);
    plugin->prepare (48000.0, 512);
    StereoBuffers buffers (512);
    double phase = 0.0;

    // Eight blocks are played but the buffers keep only the last, so a switch-over may take up to
    // seven blocks, about 75 ms, before the comparison.
    const auto play = [&] {
        for (int block = 0; block < 8; ++block)
        {
            buffers.fillSine (phase, 1000.0, 48000.0, 0.9f);
            plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
        }
    };

    const int automationsBefore = plugin->getNumAutomations();
    EXPECT_EQ (plugin->dispatch (hostSetBypass, 0, 1), 1);
    EXPECT_EQ (plugin->getParameter (bypass), 1.0f);
    // The host must also be told of the change through its automation callback. More than one
    // report is accepted.
    EXPECT_GT (plugin->getNumAutomations(), automationsBefore);
    play();
    EXPECT_TRUE (outputsEqualInputs (buffers));

    plugin->dispatch (hostSetBypass, 0, 0);
    EXPECT_EQ (plugin->getParameter (bypass), 0.0f);
    play();
    EXPECT_FALSE (outputsEqualInputs (buffers));

    // The header's stand-in number is no request of any host.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    plugin->dispatch (effSetBypass, 0, 1);
#pragma GCC diagnostic pop
    EXPECT_EQ (plugin->getParameter (bypass), 0.0f);
}

TEST_F (HostTest, ProcessingAfterSuspendGivesSilence)
{
    plugin->prepare (48000.0, 512);
    // Plays first, so that the plug-in has signal in its internal state that could leak out after
    // the suspend.
    settle (*plugin, 2);
    plugin->suspend();

    StereoBuffers buffers (512);
    double phase = 0.0;
    buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
    plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
    // Exactly zero is required: the call must still write the outputs, and neither the input nor a
    // tail may get through.
    EXPECT_EQ (buffers.outputPeak(), 0.0f);
    EXPECT_TRUE (buffers.guardsIntact());

    // Resumed, it plays again.
    plugin->prepare (48000.0, 512);
    settle (*plugin, 4);
    buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
    plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
    EXPECT_GT (buffers.outputPeak(), 0.0f);
}

TEST_F (HostTest, MissingChannelPointersAndOversizedBlocks)
{
    // The oversized rows play far more than was announced and do not divide evenly: 5000 samples
    // are 78 blocks of 64 and 8 left over, 8199 are 256 blocks of 32 and 7 left over.
    const struct
    {
        const char* name;
        int announced, played;
        bool nullInput, nullOutput, nullArrays, aliasedOutputs;
    } cases[] = {
        { "null input", 512, 512, true, false, false, false },
        { "null output", 512, 512, false, true, false, false },
        { "null pointer arrays", 512, 512, false, false, true, false },
        { "aliased outputs", 512, 512, false, false, false, true },
        { "oversized, aliased outputs", 32, 8192 + 7, false, false, false, true },
        { "oversized", 64, 5000, false, false, false, false },
    };

    plugin->setParameter (bypass, 1.0f); // the output is then the input, bit for bit
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        plugin->prepare (48000.0, c.announced);
        StereoBuffers buffers (c.played);
        double phase = 0.0;

        // Repeated, so that the later calls also run on whatever the first odd one left behind.
        for (int call = 0; call < 3; ++call)
        {
            buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
            buffers.resetOutputs();
            // Local pointer arrays can be nulled or aliased while the buffers keep their own,
            // which the checks below still need.
            float* inputs[2] = { buffers.getInputs()[0], buffers.getInputs()[1] };
            float* outputs[2] = { buffers.getOutputs()[0], buffers.getOutputs()[1] };
            if (c.nullInput)
                inputs[0] = nullptr;
            if (c.nullOutput)
                outputs[1] = nullptr;
            if (c.aliasedOutputs)
                outputs[1] = outputs[0];

            plugin->processReplacing (c.nullArrays ? nullptr : inputs, c.nullArrays ? nullptr : outputs, c.played);
            ASSERT_TRUE (buffers.guardsIntact());
            ASSERT_TRUE (buffers.inputsUnchanged());

            // Only the left channel is compared. A missing left input must give silence there, a
            // missing right output must not disturb it, and with aliased outputs the shared memory
            // must end up holding the left input.
            const float* left = buffers.getOutputs()[0];
            const float* input = buffers.getInputs()[c.nullInput ? 1 : 0];
            for (int i = 0; i < c.played && ! c.nullArrays; ++i)
                ASSERT_EQ (left[i], c.nullInput ? 0.0f : input[i]) << i;
        }
    }
}

// A state restored on the host's thread while blocks run on another one, many times: the
// modes it switches off keep its control values, the ones it leaves on keep its stored
// values, and the callbacks that arrive later change nothing.
TEST_F (HostTest, RestoreWhileAudioRunsDecidesEveryMode)
{
    // Threshold and attack off at -30 dB and 75.4 ms; ratio and release on; stored values
    // unlike every control value.
    auto text = textOf (plugin->getChunk());
    // The names must be spelt just as the plug-in writes them, "isautonattack" included, or
    // withAttribute reports a failure.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>> {
             { "treshold", "0.4" }, { "attack", "0.25" }, { "ratio", "0.3" }, { "release", "0.7" },
             { "isautotreshold", "0.0" }, { "isautonattack", "0.0" }, { "isautoratio", "1.0" }, { "isautorelease", "1.0" },
             { "Treshold_Val", "0.8" }, { "Attack_Val", "0.5" }, { "Ratio_Val", "0.125" }, { "Release_Val", "0.625" } })
        text = withAttribute (text, name, value);
    const auto state = chunkOf (text);

    plugin->prepare (48000.0, 512);
    const AudioThread audio (*plugin);

    // Repeated because the restore meets the audio and message threads at a different moment in
    // each round.
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE (round);

        // Threshold, ratio and attack running, release off, as the host automates them.
        for (const auto index : { isAutoTreshold, isAutoRatio, isAutoAttack })
            plugin->setParameter (index, 1.0f);
        // The restore thus has to switch in both directions: threshold and attack from on to off,
        // release from off to on, while ratio stays on.
        plugin->setParameter (isAutoRelease, 0.0f);
        std::this_thread::sleep_for (std::chrono::milliseconds (30));

        plugin->setChunk (state);
        // Leaves time for callbacks posted before the restore to arrive late; the checks are there
        // to show that they no longer change anything.
        std::this_thread::sleep_for (std::chrono::milliseconds (60));

        EXPECT_NEAR (plugin->getParameter (treshold), 0.4f, 1.0e-6f);
        EXPECT_NEAR (plugin->getParameter (attack), 0.25f, 1.0e-6f);
        const auto restored = plugin->getChunk();
        for (const auto& [name, value] : std::vector<std::pair<std::string, double>> {
                 { "Treshold_Val", 0.8 }, { "Attack_Val", 0.5 }, { "Ratio_Val", 0.125 }, { "Release_Val", 0.625 },
                 { "isautotreshold", 0.0 }, { "isautonattack", 0.0 }, { "isautoratio", 1.0 }, { "isautorelease", 1.0 } })
            EXPECT_NEAR (attributeOf (restored, name), value, 1.0e-6) << name;

        // The modes left running come back to the state's stored values.
        plugin->setParameter (isAutoRatio, 0.0f);
        plugin->setParameter (isAutoRelease, 0.0f);
        // Ratio must come to 0.125 and release to 0.625, the stored values, and not to the control
        // values 0.3 and 0.7 from the same state.
        EXPECT_TRUE (eventually ([this] {
            return std::abs (plugin->getParameter (ratio) - 0.125f) < 1.0e-6f
                   && std::abs (plugin->getParameter (release) - 0.625f) < 1.0e-6f;
        })) << plugin->getParameter (ratio) << " " << plugin->getParameter (release);

        // One failing round is enough; the remaining ones would mostly repeat its messages.
        if (HasFailure())
            break;
    }
    EXPECT_TRUE (audio.allFinite());
}

TEST_F (HostTest, ModeSwitchedOnByTheHostComesBackToTheValueOfTheMoment)
{
    plugin->prepare (48000.0, 512);
    plugin->setParameter (isAutoTreshold, 0.0f);
    const AudioThread audio (*plugin);

    // Once the new instance's running mode has gone off and restored, the control stays put.
    EXPECT_TRUE (eventually ([this] {
        // Counts as settled when two readings 30 ms apart are equal.
        const auto value = plugin->getParameter (treshold);
        std::this_thread::sleep_for (std::chrono::milliseconds (30));
        return plugin->getParameter (treshold) == value;
    }));
    plugin->setParameter (treshold, 0.3f);

    plugin->setParameter (isAutoTreshold, 1.0f);
    // The control must first move clearly away from 0.3, or finding it there after switching off
    // would prove nothing.
    EXPECT_TRUE (eventually ([this] { return std::abs (plugin->getParameter (treshold) - 0.3f) > 1.0e-3f; }));

    plugin->setParameter (isAutoTreshold, 0.0f);
    EXPECT_TRUE (eventually ([this] { return std::abs (plugin->getParameter (treshold) - 0.3f) < 1.0e-6f; }))
        << plugin->getParameter (treshold);
}
