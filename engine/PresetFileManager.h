#pragma once

#include "engine/ParameterSet.h"

class CompressorEngine;

// Placeholder until the preset store lands: keeps the interface the processor relies on.
class PresetFileManager
{
public:
    PresetFileManager (juce::String userFolderName,
                       const ParameterList& parameters,
                       juce::String* targetFolder,
                       juce::String* openSaveDir,
                       juce::String* savedTargetFile);

    CompressorEngine* engine = nullptr;

private:
    juce::String userFolderName;
    const ParameterList& parameterList;
    juce::String* targetFolder;
    juce::String* openSaveDir;
    juce::String* savedTargetFile;
};
