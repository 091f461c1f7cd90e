#include "engine/PresetFileManager.h"

PresetFileManager::PresetFileManager (juce::String folderName,
                                      const ParameterList& parameters,
                                      juce::String* targetFolderIn,
                                      juce::String* openSaveDirIn,
                                      juce::String* savedTargetFileIn)
    : userFolderName (std::move (folderName)),
      parameterList (parameters),
      targetFolder (targetFolderIn),
      openSaveDir (openSaveDirIn),
      savedTargetFile (savedTargetFileIn)
{
}
