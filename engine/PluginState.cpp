#include "engine/PluginProcessor.h"

#include "engine/CompressorEngine.h"
#include "engine/PresetFileManager.h"
#include "engine/StoredValues.h"

#include <climits>
#include <cstring>
#include <cmath>
#include <optional>

namespace
{
const juce::Identifier sizeStateId { "Size_State" };
const juce::Identifier tresholdValId { "Treshold_Val" };
const juce::Identifier ratioValId { "Ratio_Val" };
const juce::Identifier attackValId { "Attack_Val" };
const juce::Identifier releaseValId { "Release_Val" };
const juce::Identifier targetFolderId { "Target_Folder" };
const juce::Identifier savedTargetFileId { "Saved_Target_File" };
const juce::Identifier openSaveDirId { "Open_Save_Dir" };

constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!", as copyXmlToBinary writes it

// The longest a restored string may be: the most a path holds on Windows, in UTF-16 units. A
// longer one would save into a state past the bounds below, so it is not taken.
constexpr size_t maxRestoredStringUnits = 32767;

// Only what our own writer produces reaches the parser: one element with a few dozen
// attributes, the five predefined entities and character references. The framework's parser
// expands DTD entities recursively (a self-referring one never ends), walks its list of
// attributes for every new one, and steps over a cut-off UTF-8 sequence past the end of the
// text, so all of these are refused on the raw bytes first.
//
// The bounds hold every state the product writes: 44 attributes plus two in the declaration,
// and three strings of at most maxRestoredStringUnits each, every unit written as at most eight
// bytes (a character reference such as "&#54620;"): under 800 KB and 98,301 references in all,
// even were every character one to escape. The parser's time grows with the square of the
// references (some 60 ms at the bound here) and of the attributes.
constexpr int maxStateTextBytes = 1024 * 1024;
constexpr int maxStateReferences = 3 * (int) maxRestoredStringUnits;
constexpr int maxStateAttributes = 1024;
constexpr int maxStateTags = 256;

// A reference after an '&': one of the five predefined entities or a character reference.
bool isPlainReference (const juce::uint8* text, int length) noexcept
{
    for (const char* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
    {
        const auto nameLength = (int) std::strlen (name);
        if (nameLength <= length && std::memcmp (text, name, (size_t) nameLength) == 0)
            return true;
    }

    if (length < 3 || text[0] != '#')
        return false;

    const bool hex = text[1] == 'x';
    const int firstDigit = hex ? 2 : 1;
    constexpr int maxDigits = 8;

    for (int i = firstDigit; i < length && i <= firstDigit + maxDigits; ++i)
    {
        const auto c = (char) text[i];
        if (c == ';')
            return i > firstDigit;
        if (! juce::CharacterFunctions::isDigit (c) && ! (hex && juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) c) >= 0))
            return false;
    }

    return false;
}

// The number of continuation bytes a UTF-8 lead byte announces; -1 for a byte that cannot lead.
int continuationBytesOf (juce::uint8 lead) noexcept
{
    if (lead < 0x80)
        return 0;
    if (lead < 0xc0)
        return -1;
    if (lead < 0xe0)
        return 1;
    if (lead < 0xf0)
        return 2;
    return lead < 0xf8 ? 3 : -1;
}

// The text as far as the framework reads it (up to a 0 byte) must be shaped like our own state.
bool isShapedLikeOurState (const juce::uint8* text, int length) noexcept
{
    if (const auto* zero = std::memchr (text, 0, (size_t) length))
        length = (int) (static_cast<const juce::uint8*> (zero) - text);

    if (length > maxStateTextBytes)
        return false;

    int tags = 0, attributes = 0, references = 0;
    bool inTag = false;
    juce::uint8 quote = 0;
    int lastVisible = -1;

    for (int i = 0; i < length; ++i)
    {
        const auto c = text[i];

        if (c >= 0x80)
        {
            const int extra = continuationBytesOf (c);
            if (extra < 0 || i + extra >= length)
                return false;

            for (int k = 1; k <= extra; ++k)
                if ((text[i + k] & 0xc0) != 0x80)
                    return false;

            lastVisible = i += extra;
            continue;
        }

        if (! juce::CharacterFunctions::isWhitespace ((char) c))
            lastVisible = i;

        if (c == '&' && (++references > maxStateReferences || ! isPlainReference (text + i + 1, length - i - 1)))
            return false;

        if (c == '<')
        {
            // A DTD, a comment or a CDATA section: never in our state.
            if (i + 1 < length && text[i + 1] == '!')
                return false;
            if (++tags > maxStateTags)
                return false;
        }

        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (inTag)
        {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '=' && ++attributes > maxStateAttributes)
                return false;
            else if (c == '>')
                inTag = false;
        }
        else if (c == '<')
        {
            inTag = true;
        }
    }

    // The parser takes a root element cut off after an attribute as complete; a blob cut
    // short that way would zero every parameter it lost.
    return lastVisible >= 0 && text[lastVisible] == '>';
}

// The header as copyXmlToBinary writes it, then the text; the root's name is not checked.
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != stateMagic)
        return {};

    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (length <= 0)
        return {};

    const auto* text = static_cast<const juce::uint8*> (data) + 8;
    const int textLength = std::min (sizeInBytes - 8, length);
    if (! isShapedLikeOurState (text, textLength))
        return {};

    return juce::XmlDocument::parse (juce::String::fromUTF8 (reinterpret_cast<const char*> (text), textLength));
}

// A number as single precision; nothing when the attribute is missing or its value
// does not fit a float ("nan", "inf", "1e999", "1e39").
std::optional<float> readFloat (const juce::XmlElement& xml, const juce::Identifier& name)
{
    if (! xml.hasAttribute (name.toString()))
        return std::nullopt;

    const auto value = static_cast<float> (xml.getStringAttribute (name).getDoubleValue());
    if (! std::isfinite (value))
        return std::nullopt;

    return value;
}

// Leading blanks, an optional sign and decimal digits, 0 when there are none;
// saturates instead of overflowing.
int readInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    long long magnitude = 0;
    const long long limit = negative ? -(long long) INT_MIN : (long long) INT_MAX;
    for (; juce::CharacterFunctions::isDigit (*p); ++p)
        magnitude = std::min (limit, magnitude * 10 + static_cast<long long> (*p - '0'));

    return static_cast<int> (negative ? -magnitude : magnitude);
}

bool isAbsolutePath (const juce::String& path)
{
#if JUCE_WINDOWS
    const bool hasDrive = path.length() >= 3 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':'
                          && (path[2] == '\\' || path[2] == '/');
    return hasDrive || path.startsWith ("\\\\");
#else
    return path.startsWithChar ('/');
#endif
}

bool fitsRestoredString (const juce::String& text)
{
    return juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer()) / 2 <= maxRestoredStringUnits;
}

// An empty text stands for "none", as a missing attribute does; anything else must fit and pass.
void restoreString (const juce::XmlElement& xml,
                    const juce::Identifier& name,
                    LockedString& target,
                    bool (*isAcceptable) (const juce::String&))
{
    const auto text = xml.getStringAttribute (name);
    if (text.isEmpty() || (fitsRestoredString (text) && isAcceptable (text)))
        target.set (text);
}
} // namespace

void VantrelCompressorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml ("Compressor");

    for (auto* parameter : parameterList)
        xml.setAttribute (parameter->getParameterID(), static_cast<double> (parameter->getValue()));

    // The host asks on a thread of its own; the switches' callbacks, the size toggle and the
    // store write these on the message thread.
    xml.setAttribute (sizeStateId, Size_State.load());
    xml.setAttribute (tresholdValId, static_cast<double> (loadStoredValue (&Treshold_Val)));
    xml.setAttribute (ratioValId, static_cast<double> (loadStoredValue (&Ratio_Val)));
    xml.setAttribute (attackValId, static_cast<double> (loadStoredValue (&Attack_Val)));
    xml.setAttribute (releaseValId, static_cast<double> (loadStoredValue (&Release_Val)));
    xml.setAttribute (targetFolderId, Target_Folder.get());
    xml.setAttribute (savedTargetFileId, Saved_Target_File.get());
    xml.setAttribute (openSaveDirId, Open_Save_Dir.get());

    destData.reset();
    copyXmlToBinary (xml, destData);
}

void VantrelCompressorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = parseStateBlob (data, sizeInBytes);
    if (xml == nullptr)
        return;

    {
        // Covers the stored values too: the modes take the state's switches, and its stored
        // values, only when all of it is in place.
        const CompressorEngine::ScopedAutoModesSuspension suspension (compressorEngine.get(),
                                                                      CompressorEngine::AppliedValues::state);

        for (auto* parameter : parameterList)
        {
            const auto value = readFloat (*xml, parameter->getParameterID()).value_or (0.0f);
            parameter->setValue (juce::jlimit (0.0f, 1.0f, value));
            parameter->sendValueChangedMessageToListeners (parameter->getValue());
        }

        Size_State.store (readInteger (xml->getStringAttribute (sizeStateId)));
        storeStoredValue (&Treshold_Val, readFloat (*xml, tresholdValId).value_or (0.0f));
        storeStoredValue (&Ratio_Val, readFloat (*xml, ratioValId).value_or (0.0f));
        storeStoredValue (&Attack_Val, readFloat (*xml, attackValId).value_or (0.0f));
        storeStoredValue (&Release_Val, readFloat (*xml, releaseValId).value_or (0.0f));
    }

    restoreString (*xml, openSaveDirId, Open_Save_Dir, isAbsolutePath);
    restoreString (*xml, targetFolderId, Target_Folder, PresetFileManager::isPlainName);
    restoreString (*xml, savedTargetFileId, Saved_Target_File, PresetFileManager::isPlainName);
}
