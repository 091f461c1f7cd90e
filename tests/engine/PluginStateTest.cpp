/*
 * Checks how the processor saves its state to a binary blob and takes one back: the layout of the
 * bytes, exact round trips, damaged or hostile input, and what happens around a restore. Most
 * tests save the processor's own state, edit its XML or its raw bytes, restore the result and read
 * the getters. Many first restore a known state whose values differ from those under test, so that
 * a value left over cannot pass for a restored one. Two tests look at behaviour in time: the
 * automatic modes during a restore, and saving on one thread while another switches modes.
 */
#include "TestHelpers.h"
#include "engine/CompressorEngine.h"
#include "engine/PluginProcessor.h"
#include "platform/DocumentsFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace
{
juce::MemoryBlock saveState (VantrelCompressorAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Null comes back after the failure is recorded, since ADD_FAILURE does not stop the test.
std::unique_ptr<juce::XmlElement> stateXml (VantrelCompressorAudioProcessor& processor)
{
    const auto block = saveState (processor);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (xml == nullptr)
        ADD_FAILURE() << "saved state does not parse";
    return xml;
}

juce::MemoryBlock toBlob (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

void restore (VantrelCompressorAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// The processor's own state with some attributes changed.
void restoreEdited (VantrelCompressorAudioProcessor& processor, const std::function<void (juce::XmlElement&)>& edit)
{
    // A failed ASSERT leaves only this helper: the calling test is marked as failed but goes on,
    // with the processor not edited.
    auto xml = stateXml (processor);
    ASSERT_NE (xml, nullptr);
    edit (*xml);
    restore (processor, toBlob (*xml));
}

// A blob from raw header fields and text, for the cases copyXmlToBinary never writes.
juce::MemoryBlock rawBlob (juce::uint32 magic, juce::uint32 length, const juce::String& text)
{
    // Writes the magic, the length, the text and a closing zero byte. The length is taken as given
    // and not computed from the text, so a case can claim more or less than is there.
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) length);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Puts the number together byte by byte, so the result depends neither on the machine's byte order
// nor on the alignment of the offset.
juce::uint32 readLittleEndian32 (const juce::MemoryBlock& block, size_t offset)
{
    const auto* bytes = static_cast<const juce::uint8*> (block.getData()) + offset;
    return (juce::uint32) bytes[0] | ((juce::uint32) bytes[1] << 8) | ((juce::uint32) bytes[2] << 16)
           | ((juce::uint32) bytes[3] << 24);
}

// Written lowest byte first, so 0x56, the letter V, comes first in the blob.
constexpr juce::uint32 magic = 0x21324356; // "VC2!"

class PluginStateTest : public ::testing::Test
{
protected:
    const ParameterList& parameters() const { return processor.getParameterList(); }

    // Every parameter at a value its default does not have, so a partial restore shows.
    void restoreQuarterState()
    {
        // Starts from the processor's own saved state, so the attributes are the ones it really
        // writes. Switches get 1 because 0.25 would snap to off.
        restoreEdited (processor, [this] (juce::XmlElement& xml) {
            for (int i = 0; i < NumParameters; ++i)
                xml.setAttribute (getParameterId (i), isSwitchParameter (i) ? 1.0 : 0.25);
            xml.setAttribute ("Size_State", 1);
            for (const auto* name : { "Treshold_Val", "Ratio_Val", "Attack_Val", "Release_Val" })
                xml.setAttribute (name, 0.25);
            xml.setAttribute ("Target_Folder", "Base");
            xml.setAttribute ("Saved_Target_File", "Base File");
            // The path is absolute, as this attribute requires; the folder itself is not created
            // here.
            xml.setAttribute ("Open_Save_Dir", baseDir());
        });
    }

    juce::String baseDir() const { return home.getFolder().getChildFile ("Base").getFullPathName(); }

    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
};
} // namespace

TEST_F (PluginStateTest, BlobHasTheBinaryXmlLayout)
{
    const auto block = saveState (processor);
    // Nine bytes are the frame alone: four of magic, four of length and the final zero. With
    // fewer, the subtractions below would wrap round.
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The length counts the text only, without the eight header bytes and the final zero.
    EXPECT_EQ (readLittleEndian32 (block, 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 (bytes + 8), juce::CharPointer_UTF8 (bytes + block.getSize() - 1));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Compressor ")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = stateXml (processor);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Compressor");
    EXPECT_EQ (xml->getNumChildElements(), 0);
    // 36 parameters and the eight other values named in tail below.
    ASSERT_EQ (xml->getNumAttributes(), 44);

    // Index order, not host order.
    EXPECT_EQ (xml->getAttributeName (0), "treshold");
    // Ratio is second by index but fourth in the host's list, so the two orders can be told apart
    // here.
    EXPECT_EQ (xml->getAttributeName (1), "ratio");
    EXPECT_EQ (xml->getAttributeName (4), "outputgain");
    EXPECT_EQ (xml->getAttributeName (6), "bypass");
    EXPECT_EQ (xml->getAttributeName (35), "automakeup");
    const char* tail[] = { "Size_State",    "Treshold_Val",  "Ratio_Val",         "Attack_Val",
                           "Release_Val",   "Target_Folder", "Saved_Target_File", "Open_Save_Dir" };
    // The eight other values follow the parameters, whose attributes take positions 0 to 35.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (xml->getAttributeName (36 + i), tail[i]);

    // A parameter at its default is written as its normalised value.
    parameters()[MaxAutoTreshold]->setValueNotifyingHost (1.0f);
    EXPECT_EQ (stateXml (processor)->getStringAttribute ("maxautotreshold"), "1.0");
}

TEST_F (PluginStateTest, RoundTripReturnsEverythingExactly)
{
    // The strings hold what XML has to escape and what is easily lost on the way: a tab, a line
    // break, characters outside ASCII, and a literal "&amp;" that must not be unescaped twice. The
    // folder and file names contain no path separator, because a restore would refuse them.
    const juce::String folder = juce::CharPointer_UTF8 ("R&B <\"Live\"> 'Ü' \xe6\x97\xa5\xe6\x9c\xac\ttab");
    const juce::String file = juce::CharPointer_UTF8 ("Bass & <Boss> \"\xc3\xb6\" &amp; line\nbreak");
    const auto dir = home.getFolder()
                         .getChildFile (juce::CharPointer_UTF8 ("Presets & <\"Mix\"> \\ \xc3\xbc"))
                         .getFullPathName();

    restoreEdited (processor, [&] (juce::XmlElement& xml) {
        xml.setAttribute ("Target_Folder", folder);
        xml.setAttribute ("Saved_Target_File", file);
        xml.setAttribute ("Open_Save_Dir", dir);
    });
    // Confirms that the first restore took the strings; otherwise the round trip below would only
    // compare the old ones.
    ASSERT_EQ (processor.getTargetFolder(), folder);
    ASSERT_EQ (processor.getSavedTargetFile(), file);
    ASSERT_EQ (processor.getOpenSaveDir(), dir);

    // Values that need every form of the number text: exponent, long fraction, integral.
    for (int i = 0; i < NumParameters; ++i)
    {
        // Switches alternate with their index. The others stay between 0 and 1: index 1 gives
        // about 0.0271 and index 29, the highest that is not a switch, about 0.7839.
        const float value = isSwitchParameter (i) ? (float) (i % 2) : (i == 0 ? 1.0e-7f : (float) i / 37.0f + 1.0e-4f);
        parameters()[(size_t) i]->setValueNotifyingHost (value);
    }
    // These getters return references, so the stored values can be set directly, without going
    // through a parameter or a mode switch.
    processor.getSizeState() = 1;
    processor.getTresholdVal() = 1.0e-6f;
    processor.getRatioVal() = 1.0f / 3.0f;
    processor.getAttackVal() = 1.0f;
    processor.getReleaseVal() = 0.0f;

    const auto saved = saveState (processor);

    // The second instance starts in a home of its own, while the folder it must report lies in the
    // first one, so that path can only have come out of the state.
    ScopedTempHome otherHome;
    VantrelCompressorAudioProcessor other;
    restore (other, saved);

    // A parameter holds its value in units, so setting a normalised value can move it by an
    // ulp; the state must add nothing to that. Re-setting the saved values on the source
    // gives what the restored instance has to hold.
    for (auto* p : parameters())
        p->setValue (p->getValue());

    for (int i = 0; i < NumParameters; ++i)
        EXPECT_EQ (other.getParameterList()[(size_t) i]->getValue(), parameters()[(size_t) i]->getValue())
            << getParameterName (i);
    EXPECT_EQ (other.getSizeState(), 1);
    EXPECT_EQ (other.getTresholdVal(), 1.0e-6f);
    EXPECT_EQ (other.getRatioVal(), 1.0f / 3.0f);
    EXPECT_EQ (other.getAttackVal(), 1.0f);
    EXPECT_EQ (other.getReleaseVal(), 0.0f);
    EXPECT_EQ (other.getTargetFolder(), folder);
    EXPECT_EQ (other.getSavedTargetFile(), file);
    EXPECT_EQ (other.getOpenSaveDir(), dir);

    // Compared with a new save of the source and not with the blob restored above, since setting
    // the values again may have moved one by an ulp.
    EXPECT_EQ (saveState (other), saveState (processor));
}

TEST_F (PluginStateTest, RejectedBlobsChangeNothing)
{
    restoreQuarterState();

    // Carries values unlike the current ones, so any part of it applied would show.
    auto changed = stateXml (processor);
    ASSERT_NE (changed, nullptr);
    for (int i = 0; i < NumParameters; ++i)
        changed->setAttribute (getParameterId (i), 0.75);
    // The current state has 1 here, so 0 would show.
    changed->setAttribute ("Size_State", 0);
    const auto good = toBlob (*changed);
    // Cuts out the text alone: it starts after the eight header bytes, and nine bytes of the blob
    // are not text.
    const auto goodText = juce::String::fromUTF8 (static_cast<const char*> (good.getData()) + 8,
                                                  (int) good.getSize() - 9);

    // Copies the good blob on each call, so damage done for one case does not reach another.
    auto withByte = [&] (size_t offset, juce::uint8 value) {
        auto block = good;
        static_cast<juce::uint8*> (block.getData())[offset] = value;
        return block;
    };

    // The parser recurses once per nested element.
    const auto bomb = goodText.replace ("/>", ">" + juce::String::repeatedString ("<a>", 200000));

    // The lengths 11, 21 and 26 are the true sizes of their texts, so those blobs have a sound
    // header and fail on their content. As signed numbers, 0xffffffff is -1 and 0x80000000 the
    // lowest int. The nesting bomb opens 200,000 elements and closes none of them.
    const struct
    {
        const char* name;
        juce::MemoryBlock blob;
    } cases[] = {
        { "empty", {} },
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "wrong magic", withByte (0, 'W') },
        { "zero length", rawBlob (magic, 0, goodText) },
        { "negative length", rawBlob (magic, 0xffffffffu, goodText) },
        { "most negative length", rawBlob (magic, 0x80000000u, goodText) },
        { "not XML", rawBlob (magic, 11, "hello world") },
        { "cut short", rawBlob (magic, (juce::uint32) goodText.getNumBytesAsUTF8() / 2, goodText) },
        { "declaration only", rawBlob (magic, 21, "<?xml version=\"1.0\"?>") },
        { "unterminated element", rawBlob (magic, 26, "<Compressor treshold=\"0.5\"") },
        { "nesting bomb", rawBlob (magic, (juce::uint32) bomb.getNumBytesAsUTF8(), bomb) },
    };

    // One snapshot serves for all cases, so a small change by any of them also fails those after
    // it.
    const auto before = saveState (processor);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        restore (processor, c.blob);
        EXPECT_EQ (saveState (processor), before);
    }

    // A null pointer with a size that is not zero: the size alone must not lead to a read.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (saveState (processor), before);

    // The same text with a sound header is taken.
    restore (processor, good);
    // It was 0.25 until now. That this blob gets through shows that the cases above failed because
    // of their damage and not because of the values they carry.
    EXPECT_EQ (parameters()[Treshold]->getValue(), 0.75f);
}

TEST_F (PluginStateTest, AcceptedHeaderAndRootVariants)
{
    auto xml = stateXml (processor);
    ASSERT_NE (xml, nullptr);
    xml->setAttribute ("treshold", 0.25);
    const auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());

    auto renamed = *xml;
    renamed.setTagName ("SomethingElse");

    // The root's name does not matter, a length larger than the data is limited to what is there,
    // and the closing zero may be missing. Each blob carries 0.25 for Treshold.
    const struct
    {
        const char* name;
        juce::MemoryBlock blob;
    } cases[] = {
        { "root named differently", toBlob (renamed) },
        { "length beyond the data", rawBlob (magic, 0x7fffffffu, text) },
        { "no final zero byte", juce::MemoryBlock (toBlob (*xml).getData(), toBlob (*xml).getSize() - 1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Moves the parameter away from 0.25 before each case, so the value left by the case
        // before cannot satisfy the check.
        parameters()[Treshold]->setValueNotifyingHost (0.5f);
        restore (processor, c.blob);
        EXPECT_EQ (parameters()[Treshold]->getValue(), 0.25f);
    }
}

TEST_F (PluginStateTest, MissingAttributesGiveZeroAndEmpty)
{
    // Gives the attributes removed below values other than zero and empty, so a value that was
    // merely kept would show.
    restoreQuarterState();

    restoreEdited (processor, [] (juce::XmlElement& xml) {
        // Takes attributes of each kind: parameters, the size, stored values and strings. Their
        // neighbours stay, to show that a missing one affects only itself.
        for (const auto* name : { "mix", "ratio", "Size_State", "Treshold_Val", "Release_Val", "Target_Folder", "Open_Save_Dir" })
            xml.removeAttribute (name);
        xml.setAttribute ("SomethingUnknown", "ignored");
    });

    // The bottom of the range, not the default: Mix 0 %, not 100 %.
    EXPECT_EQ (parameters()[Mix]->getValue(), 0.0f);
    // Was 0.25 before the restore: a missing attribute resets the parameter and does not keep its
    // value.
    EXPECT_EQ (parameters()[Ratio]->getValue(), 0.0f);
    EXPECT_EQ (parameters()[Attack]->getValue(), 0.25f);
    EXPECT_EQ (processor.getSizeState(), 0);
    EXPECT_EQ (processor.getTresholdVal(), 0.0f);
    // Ratio_Val was left in the blob, although the parameter's own "ratio" was removed; the two
    // are read independently.
    EXPECT_EQ (processor.getRatioVal(), 0.25f);
    EXPECT_EQ (processor.getReleaseVal(), 0.0f);
    EXPECT_EQ (processor.getTargetFolder(), "");
    EXPECT_EQ (processor.getSavedTargetFile(), "Base File");
    EXPECT_EQ (processor.getOpenSaveDir(), "");
}

TEST_F (PluginStateTest, SizeStateReadsLeadingInteger)
{
    // Reading skips leading spaces, takes a sign and digits, and stops at the first other
    // character, so "0x10" gives 0. Numbers too large for an int end at INT_MAX or INT_MIN and do
    // not wrap.
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        { "1", 1 },
        { "1abc", 1 },
        { "abc", 0 },
        { "", 0 },
        { "  -2", -2 },
        { "+7", 7 },
        { "0x10", 0 },
        { "2147483647", INT_MAX },
        { "-2147483648", INT_MIN },
        { "99999999999999999999", INT_MAX },
        { "-99999999999999999999", INT_MIN },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // A value that no case expects, so the cases expecting 0 cannot pass on a restore that did
        // nothing.
        processor.getSizeState() = 12345;
        restoreEdited (processor, [&] (juce::XmlElement& xml) { xml.setAttribute ("Size_State", c.text); });
        EXPECT_EQ (processor.getSizeState(), c.expected);
    }
}

TEST_F (PluginStateTest, NumbersThatAreNotFiniteFloatsCountAsMissing)
{
    const struct
    {
        const char* text;
        // What the same text becomes in the parameter Treshold and in the stored Attack_Val. Only
        // the parameter is limited to 0 to 1, so "1.5" gives 1 in the first and 1.5 in the second.
        float parameter, stored;
    } cases[] = {
        { "nan", 0.0f, 0.0f },
        { "-nan", 0.0f, 0.0f },
        { "inf", 0.0f, 0.0f },
        { "-inf", 0.0f, 0.0f },
        { "1e999", 0.0f, 0.0f },
        { "1e39", 0.0f, 0.0f }, // a finite double, but no float
        { "abc", 0.0f, 0.0f },
        { "1.5", 1.0f, 1.5f },  // out of range: the parameter clamps
        { "-3", 0.0f, -3.0f },
        { "0.625", 0.625f, 0.625f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Sets all three targets to values other than 0 again, as the case before may have left
        // them at 0.
        restoreQuarterState();
        restoreEdited (processor, [&] (juce::XmlElement& xml) {
            xml.setAttribute ("treshold", c.text);
            xml.setAttribute ("bypass", c.text);
            xml.setAttribute ("Attack_Val", c.text);
        });
        EXPECT_EQ (parameters()[Treshold]->getValue(), c.parameter);
        // Only finiteness is checked, because a switch snaps: 0.625 would read back as 1.
        EXPECT_TRUE (std::isfinite (parameters()[Bypass]->getValue()));
        EXPECT_EQ (processor.getAttackVal(), c.stored);
        // An attribute the case did not touch keeps its value, so one bad number does not spoil
        // the rest.
        EXPECT_EQ (parameters()[Ratio]->getValue(), 0.25f);
    }
}

TEST_F (PluginStateTest, RestoredPresetStringsMustStayInsideThePresetFolder)
{
    const auto otherDir = home.getFolder().getChildFile ("Other Place").getFullPathName();
#if JUCE_WINDOWS
    constexpr bool isWindows = true;
#else
    constexpr bool isWindows = false;
#endif

    // Target_Folder and Saved_Target_File are single names, so separators, "." and ".." are
    // refused while "..." and ".hidden" are ordinary names. Open_Save_Dir is the reverse: a full
    // path or empty, and a relative path or a path from "~" is refused.
    const struct
    {
        const char* attribute;
        juce::String text;
        bool accepted;
    } cases[] = {
        { "Target_Folder", "Drum & Bass", true },
        { "Target_Folder", "...", true },
        { "Target_Folder", ".hidden", true },
        { "Target_Folder", "", true },
        { "Target_Folder", "../Escape", false },
        { "Target_Folder", "a/b", false },
        { "Target_Folder", "a\\b", false },
        { "Target_Folder", ".", false },
        { "Target_Folder", "..", false },
        { "Target_Folder", "/etc", false },
        // A home folder outside Windows, a plain name there; a drive on Windows, a plain name
        // elsewhere.
        { "Target_Folder", "~", isWindows },
        { "Target_Folder", "~root", isWindows },
        { "Target_Folder", "C:", ! isWindows },
        { "Target_Folder", "C:Windows", ! isWindows },
        { "Target_Folder", "A:B Test", ! isWindows },
        { "Saved_Target_File", "Bass Boss", true },
        { "Saved_Target_File", "../../outside", false },
        { "Saved_Target_File", "x/y", false },
        { "Saved_Target_File", "~draft", isWindows },
        { "Saved_Target_File", otherDir, false },
        { "Open_Save_Dir", otherDir, true },
        { "Open_Save_Dir", "", true },
        { "Open_Save_Dir", "relative/dir", false },
        { "Open_Save_Dir", "Drum", false },
        { "Open_Save_Dir", "..", false },
        { "Open_Save_Dir", "~/Documents", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.attribute) + " = " + c.text);
        // Without this, a value accepted in one case would be the one kept in the next, and the
        // comparison with Base would fail.
        restoreQuarterState();
        restoreEdited (processor, [&] (juce::XmlElement& xml) { xml.setAttribute (c.attribute, c.text); });

        const juce::String& value = juce::String (c.attribute) == "Target_Folder"       ? processor.getTargetFolder()
                                    : juce::String (c.attribute) == "Saved_Target_File" ? processor.getSavedTargetFile()
                                                                                        : processor.getOpenSaveDir();
        // The value from the quarter state, which a refused text has to leave as it was.
        const auto kept = juce::String (c.attribute) == "Target_Folder"       ? juce::String ("Base")
                                  : juce::String (c.attribute) == "Saved_Target_File" ? juce::String ("Base File")
                                                                                      : baseDir();
        EXPECT_EQ (value, c.accepted ? c.text : kept);
        // The rest of the blob still applies.
        EXPECT_EQ (parameters()[Mix]->getValue(), 0.25f);
    }
}

// A host's state may hold any text in the three strings. Each is taken up to the longest a path
// can be (32,767 UTF-16 units); a longer one leaves the string as it was. Whatever is taken must
// save into a state that restores to the same, however its characters are written.
TEST_F (PluginStateTest, StringsUpToTheLongestPathRoundTrip)
{
    constexpr int bound = 32767;
    // One UTF-16 unit, but three bytes in UTF-8 and eight characters as a reference. 32,767 of
    // them take 98,301 bytes raw and 262,136 characters when written as references, so a limit on
    // bytes or on escaped text would refuse a string that is allowed.
    const juce::String hangul = juce::CharPointer_UTF8 ("\xed\x95\x9c"); // written as &#54620;
    const juce::String emoji = juce::CharPointer_UTF8 ("\xf0\x9f\x98\x80"); // two units
    const auto unitsOf = [] (const juce::String& text) {
        // The length is counted in UTF-16 units, not in characters: the emoji counts as two.
        return (int) (juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer()) / 2);
    };
    // The prefix, then the piece as often as it fits in the units, then 'x' up to them.
    const auto filled = [&] (const juce::String& prefix, const juce::String& piece, int units) {
        // With an empty prefix and a piece of two units, 32,767 units give 16,383 pieces and one
        // 'x'. The total is exact for any piece, which the cases one unit beyond the bound depend
        // on.
        const auto pieceUnits = unitsOf (piece), count = units - unitsOf (prefix);
        return prefix + juce::String::repeatedString (piece, count / pieceUnits)
               + juce::String::repeatedString ("x", count % pieceUnits);
    };

    using Strings = std::map<juce::String, juce::String>;
    const auto stringsOf = [] (const VantrelCompressorAudioProcessor& p) {
        return Strings { { "Open_Save_Dir", p.getOpenSaveDir() },
                         { "Target_Folder", p.getTargetFolder() },
                         { "Saved_Target_File", p.getSavedTargetFile() } };
    };

    // The saved state with other strings and "Mix" in its text as a host may hand it over:
    // only what XML needs escaped, the rest raw UTF-8.
    const auto restoreWith = [&] (const Strings& strings) {
        // The temporary block lives until the end of this statement, and its closing zero byte
        // ends the text, so no length is needed.
        auto text = juce::String::fromUTF8 (static_cast<const char*> (saveState (processor).getData()) + 8);
        for (const auto& [attribute, value] : strings)
        {
            // The searched text is the name with a space, an equals sign and a quote around it,
            // three characters more than the name. Adding that gives the first character of the
            // value.
            const auto start = text.indexOf (" " + attribute + "=\"") + attribute.length() + 3;
            juce::MemoryOutputStream escaped;
            for (auto p = value.getCharPointer(); ! p.isEmpty();)
            {
                const auto c = p.getAndAdvance();
                escaped << (c == '&' ? "&amp;" : c == '"' ? "&quot;" : c == '<' ? "&lt;" : juce::String::charToString (c));
            }
            // The old value ends at the next quote, since a quote inside a value is written as an
            // entity. The new text is escaped in the same way, so the searches for the other
            // attributes still work.
            text = text.replaceSection (start, text.indexOfChar (start, '"') - start, escaped.toUTF8());
        }
        // Relies on the quarter state being in place. Without that text nothing is replaced, and
        // the later check for 0.5 fails.
        text = text.replace (" mix=\"0.25\"", " mix=\"0.5\"");
        restore (processor, rawBlob (magic, (juce::uint32) text.getNumBytesAsUTF8(), text));
    };

    // An absolute start, so that a refused Open_Save_Dir is refused for its length and not for its
    // form.
    const auto dirPrefix = baseDir() + juce::File::getSeparatorString();
    const auto atBound = [&] (const juce::String& attribute) {
        return filled (attribute == "Open_Save_Dir" ? dirPrefix : juce::String(), hangul, bound);
    };

    const struct
    {
        const char* attribute;
        juce::String prefix, piece;
        int units;
    } cases[] = {
        { "Open_Save_Dir", dirPrefix, hangul, bound },
        { "Open_Save_Dir", dirPrefix, hangul, bound + 1 },
        { "Open_Save_Dir", dirPrefix, hangul, 100000 },
        { "Open_Save_Dir", dirPrefix, ">", bound },
        { "Open_Save_Dir", dirPrefix, ">", 300000 },
        { "Open_Save_Dir", dirPrefix, emoji, bound },
        { "Open_Save_Dir", dirPrefix, emoji, bound + 2 },
        { "Target_Folder", {}, hangul, bound },
        { "Target_Folder", {}, hangul, bound + 1 },
        { "Saved_Target_File", {}, "&", bound },
        { "Saved_Target_File", {}, "&", bound + 1 },
        { "all three", {}, hangul, bound },
    };

    for (const auto& c : cases)
    {
        const juce::String attribute (c.attribute);
        SCOPED_TRACE (attribute + ", " + juce::String (c.units) + " units of " + c.piece);

        Strings given;
        // Takes only the names from the map and fills all three strings to the bound at once, so a
        // limit on their sum would show as well.
        if (attribute == "all three")
            for (const auto& [name, unused] : stringsOf (processor))
                given[name] = atBound (name);
        else
            given[attribute] = filled (c.prefix, c.piece, c.units);

        restoreQuarterState();
        // Read after the quarter state and before the restore: these are the strings to be kept
        // wherever a given one is too long.
        auto expected = stringsOf (processor);
        for (const auto& [name, value] : given)
        {
            // Checks the test's own construction: a wrong length would put the case on the other
            // side of the bound.
            ASSERT_EQ (unitsOf (value), c.units);
            if (c.units <= bound)
                expected[name] = value;
        }

        restoreWith (given);
        EXPECT_EQ (parameters()[Mix]->getValue(), 0.5f) << "the rest of the state applies";
        EXPECT_TRUE (stringsOf (processor) == expected);

        const auto saved = saveState (processor);
        // Saves what was taken and restores it in a second instance. This covers the escaped form
        // the processor writes itself, where the restore above read raw UTF-8.
        ScopedTempHome otherHome;
        VantrelCompressorAudioProcessor other;
        restore (other, saved);
        EXPECT_TRUE (stringsOf (other) == expected);
        EXPECT_EQ (saveState (other), saved);
    }
}

TEST_F (PluginStateTest, RestoreSuspendsTheAutomaticModes)
{
    auto* engine = processor.getCompressorEngine();
    ASSERT_NE (engine, nullptr);

    // Notes the engine's flag inside the callback, while the parameter is being set. Looking after
    // the restore would come too late, as the flag is on again by then.
    struct FlagRecorder final : juce::AudioProcessorParameter::Listener
    {
        explicit FlagRecorder (CompressorEngine& e) : engine (e) {}
        void parameterValueChanged (int, float) override { seen.push_back (engine.autoModesEnabled.load()); }
        void parameterGestureChanged (int, bool) override {}
        CompressorEngine& engine;
        std::vector<bool> seen;
    } recorder (*engine);

    // Each of these changes exactly once in the restore: Treshold from 0.8 to 0.25, the two
    // switches from off to on. That makes the three entries expected below.
    for (const auto index : { Treshold, IsAutoTreshold, AutoMakeup })
        parameters()[index]->addListener (&recorder);

    restoreQuarterState();

    // The recorder is a local and goes before the processor does, so the parameters must not keep
    // its address.
    for (const auto index : { Treshold, IsAutoTreshold, AutoMakeup })
        parameters()[index]->removeListener (&recorder);

    // Without this count an empty list would pass the loop below unnoticed.
    ASSERT_EQ (recorder.seen.size(), 3u);
    for (const bool enabled : recorder.seen)
        EXPECT_FALSE (enabled);
    // The suspension ends with the restore.
    EXPECT_TRUE (engine->autoModesEnabled.load());
}

// Hosts ask for the state on a thread of their own while the user switches modes on the
// message thread; ThreadSanitizer watches the stored values handed over in between.
TEST_F (PluginStateTest, StateSavedOnAnotherThreadWhileModesSwitch)
{
    const float controlValues[] = { 0.125f, 0.75f };
    // Begins with the values stored at the start, since the host's thread may save before the
    // first switch.
    std::set<float> expected { processor.getTresholdVal(), processor.getRatioVal() };
    for (const auto control : { Treshold, Ratio })
    {
        // As the parameter holds it, on its own steps.
        for (const float v : controlValues)
        {
            parameters()[control]->setValueNotifyingHost (v);
            // Reads the value back because the parameter may hold a neighbouring float, and the
            // saved values are later compared exactly.
            expected.insert (parameters()[control]->getValue());
        }
    }

    std::atomic<bool> switching { true };
    std::atomic<int> saves { 0 };
    // Needs no lock: only the host's thread touches it until the join, and only this thread after
    // it.
    std::set<float> seen;
    std::thread host ([&] {
        while (switching.load())
        {
            const auto xml = stateXml (processor);
            if (xml == nullptr)
            {
                // Any value other than 0 releases the wait below; returning without it would leave
                // the main thread waiting for a first save that never comes.
                saves = -1;
                return;
            }
            for (const auto* name : { "Treshold_Val", "Ratio_Val" })
                seen.insert ((float) xml->getDoubleAttribute (name));
            ++saves;
        }
    });

    // On a loaded machine the host's thread may not have started before the switching ends.
    while (saves.load() == 0)
        std::this_thread::yield();

    // Alternates between the two control values, so each round stores a number other than the one
    // before and a save may fall on either.
    for (int i = 0; i < 200; ++i)
    {
        for (const auto [control, modeSwitch] : { std::pair { Treshold, IsAutoTreshold }, std::pair { Ratio, IsAutoRatio } })
        {
            parameters()[control]->setValueNotifyingHost (controlValues[i % 2]);
            parameters()[modeSwitch]->setValueNotifyingHost (1.0f); // stores the control's value
            parameters()[modeSwitch]->setValueNotifyingHost (0.0f);
        }
    }

    switching = false;
    // After the join the set is complete, and this thread may read it.
    host.join();

    EXPECT_FALSE (seen.empty());
    // A save may catch either the old or the new value, but a number outside the set was never
    // stored, for instance one read half written.
    for (const float value : seen)
        EXPECT_EQ (expected.count (value), 1u) << value;
    // The last round switched the mode on right after setting the control, so both must still
    // agree.
    EXPECT_EQ (processor.getTresholdVal(), parameters()[Treshold]->getValue());
}

TEST (PluginStateDocumentsTest, OpenSaveDirIsEmptyWhenDocumentsAreUnknown)
{
    // The override is global, so its destructor takes it away again even when a check fails, and
    // later tests get the real folder.
    struct ScopedDocuments
    {
        explicit ScopedDocuments (juce::File f) { platform::overrideUserDocumentsFolderForTesting (f); }
        ~ScopedDocuments() { platform::overrideUserDocumentsFolderForTesting (std::nullopt); }
    };

    ScopedTempHome home;
    {
        // An empty File stands for a system that names no documents folder. It is declared before
        // the processor, so it is in force while the processor is built and until it is gone.
        const ScopedDocuments unknown { juce::File() };
        VantrelCompressorAudioProcessor processor;
        EXPECT_EQ (processor.getOpenSaveDir(), "");
    }
    {
        // Only a path: the folder is not created, and the expected result needs none of its parts
        // to exist.
        const auto documents = home.getFolder().getChildFile ("Docs");
        const ScopedDocuments known { documents };
        VantrelCompressorAudioProcessor processor;
        // Without a restored state the folder starts as "Bass" in the product's own folder inside
        // the documents.
        EXPECT_EQ (processor.getOpenSaveDir(),
                   documents.getChildFile ("VantrelStudio_DuskharowCompressor").getChildFile ("Bass").getFullPathName());
    }
}
