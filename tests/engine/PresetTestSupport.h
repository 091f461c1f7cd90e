#pragma once

#include "TestHelpers.h"
#include "engine/PluginProcessor.h"
#include "engine/PresetFileManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A processor under its own temporary HOME, with helpers for the preset tree it writes.
class PresetFixture : public testing::Test
{
protected:
    ScopedTempHome home;
    std::unique_ptr<VantrelCompressorAudioProcessor> processor = std::make_unique<VantrelCompressorAudioProcessor>();

    [[nodiscard]] juce::File root() const { return home.getDocuments().getChildFile ("VantrelStudio_DuskharowCompressor"); }
    [[nodiscard]] PresetFileManager& store() const { return *processor->getPresetManager(); }

    [[nodiscard]] std::vector<float> parameterValues() const
    {
        std::vector<float> values;
        for (const auto* parameter : processor->getParameterList())
            values.push_back (parameter->getValue());
        return values;
    }

    static juce::File writeText (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    static juce::String readBytes (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes.toString();
    }
};

// Readable failure messages for name lists.
namespace juce
{
inline void PrintTo (const StringArray& strings, std::ostream* os)
{
    *os << "{ \"" << strings.joinIntoString ("\", \"") << "\" }";
}
} // namespace juce

// A preset text made of the given number texts, with a free layout.
inline juce::String presetText (const juce::StringArray& numbers, const juce::String& separator = ",")
{
    return "[" + numbers.joinIntoString (separator) + "]";
}

inline juce::StringArray repeatedNumber (const juce::String& number, int count)
{
    juce::StringArray numbers;
    for (int i = 0; i < count; ++i)
        numbers.add (number);
    return numbers;
}
