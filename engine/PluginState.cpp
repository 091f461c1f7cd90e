#include "engine/PluginProcessor.h"

#include "engine/CompressorEngine.h"
#include "engine/PresetFileManager.h"
#include "engine/StoredValues.h"

#include <climits>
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

// The header as copyXmlToBinary writes it, then the text; the root's name is not checked.
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != stateMagic)
        return {};

    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (length <= 0)
        return {};

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + 8, std::min (sizeInBytes - 8, length));

    // JUCE's parser takes a root element cut off after an attribute as complete; a blob cut
    // short that way would zero every parameter it lost.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    // The parser recurses once per nested element, so a host's chunk of many "<a>" would
    // exhaust the stack. The state is one element without children, and attribute values
    // are written with "<" escaped: a bound far above its two tags loses nothing.
    constexpr int maxTags = 256;
    int tags = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '<' && ++tags > maxTags)
            return {};

    return juce::XmlDocument::parse (text);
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

// An empty text stands for "none", as a missing attribute does; anything else must pass.
void restoreString (const juce::XmlElement& xml,
                    const juce::Identifier& name,
                    juce::String& target,
                    bool (*isAcceptable) (const juce::String&))
{
    const auto text = xml.getStringAttribute (name);
    if (text.isEmpty() || isAcceptable (text))
        target = text;
}
} // namespace

void VantrelCompressorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml ("Compressor");

    for (auto* parameter : parameterList)
        xml.setAttribute (parameter->getParameterID(), static_cast<double> (parameter->getValue()));

    xml.setAttribute (sizeStateId, Size_State);
    xml.setAttribute (tresholdValId, static_cast<double> (Treshold_Val));
    xml.setAttribute (ratioValId, static_cast<double> (Ratio_Val));
    xml.setAttribute (attackValId, static_cast<double> (Attack_Val));
    xml.setAttribute (releaseValId, static_cast<double> (Release_Val));
    xml.setAttribute (targetFolderId, Target_Folder);
    xml.setAttribute (savedTargetFileId, Saved_Target_File);
    xml.setAttribute (openSaveDirId, Open_Save_Dir);

    destData.reset();
    copyXmlToBinary (xml, destData);
}

void VantrelCompressorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = parseStateBlob (data, sizeInBytes);
    if (xml == nullptr)
        return;

    {
        // Covers the stored values too: a mode switched off restores its stored value.
        const CompressorEngine::ScopedAutoModesSuspension suspension (compressorEngine.get());

        for (auto* parameter : parameterList)
        {
            const auto value = readFloat (*xml, parameter->getParameterID()).value_or (0.0f);
            parameter->setValue (juce::jlimit (0.0f, 1.0f, value));
            parameter->sendValueChangedMessageToListeners (parameter->getValue());
        }

        Size_State = readInteger (xml->getStringAttribute (sizeStateId));
        storeStoredValue (&Treshold_Val, readFloat (*xml, tresholdValId).value_or (0.0f));
        storeStoredValue (&Ratio_Val, readFloat (*xml, ratioValId).value_or (0.0f));
        storeStoredValue (&Attack_Val, readFloat (*xml, attackValId).value_or (0.0f));
        storeStoredValue (&Release_Val, readFloat (*xml, releaseValId).value_or (0.0f));
    }

    restoreString (*xml, openSaveDirId, Open_Save_Dir, isAbsolutePath);
    restoreString (*xml, targetFolderId, Target_Folder, PresetFileManager::isPlainName);
    restoreString (*xml, savedTargetFileId, Saved_Target_File, PresetFileManager::isPlainName);
}
