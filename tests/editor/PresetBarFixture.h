#pragma once

#include "MouseDispatch.h"
#include "TestHelpers.h"

#include "editor/HeaederComponent.h"
#include "editor/MainCompressorComponent.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "engine/PluginProcessor.h"
#include "engine/PresetFileManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// An open editor (no window) on a processor under its own HOME, with the store's file
// dialog replaced by a function of the test's.
class PresetBarFixture : public testing::Test
{
protected:
    PresetBarFixture()
    {
        store().setFileDialog ([this] (const platform::FileDialogRequest& request)
                               {
                                   ++dialogsShown;
                                   return dialog ? dialog (request) : juce::File();
                               });
        openEditor();
    }

    void openEditor() { editor.reset (processor.createEditor()); }

    [[nodiscard]] PresetFileManager& store() { return *processor.getPresetManager(); }
    [[nodiscard]] MainCompressorComponent& panel() const { return *editorComponent().getMainPanel(); }
    [[nodiscard]] HeaederComponent& header() const { return *panel().getHeader(); }
    [[nodiscard]] UserPresetPanelComponent& bar() const { return header().getPresetBar(); }
    [[nodiscard]] VantrelFileChooser& fileList() const { return *bar().getFileList(); }
    [[nodiscard]] VantrelDirectoryChooser& folderList() const { return *bar().getFolderList(); }

    [[nodiscard]] juce::File root() const { return home.getDocuments().getChildFile ("VantrelStudio_DuskharowCompressor"); }

    // A click on a bar button as the framework delivers it: the button's label is under the
    // mouse; the button, and the bar through the main panel, listen.
    void clickButton (LoadSaveButtonComponent& button)
    {
        MouseDispatch::click (button.getLabel(), { &button, &bar() });
    }

    // A click on a list row, the mouse coming in from outside: the row listens to its label,
    // the list to its rows.
    void clickRow (LoadSaveButtonComponent& row, juce::Component& list)
    {
        const juce::Component::SafePointer<juce::Component> label (&row.getLabel());
        MouseDispatch::enter (row.getLabel(), { &row, &list });
        MouseDispatch::click (row.getLabel(), { &row, &list, &bar() });
        if (label != nullptr)
            MouseDispatch::exit (row.getLabel(), { &row, &list });
    }

    // A press anywhere else in the window.
    void clickOn (juce::Component& component) { MouseDispatch::click (component, { &bar() }); }

    [[nodiscard]] juce::StringArray rowTexts (const VantrelFileChooser& list) const
    {
        juce::StringArray texts;
        for (int i = 0; i < list.getNumRows(); ++i)
            texts.add (list.getRow (i)->getButtonText());
        return texts;
    }

    [[nodiscard]] float mix() const { return processor.getParameterList()[Mix]->getValue(); }

    static juce::String presetWithMix (double mix)
    {
        juce::StringArray numbers;
        for (int i = 0; i < NumParameters; ++i)
            numbers.add (i == Mix ? juce::String (mix) : "0");
        return "[" + numbers.joinIntoString (",") + "]";
    }

    static juce::File writePreset (const juce::File& file, double mix)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (presetWithMix (mix)));
        return file;
    }

    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    std::function<juce::File (const platform::FileDialogRequest&)> dialog;
    int dialogsShown = 0;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

private:
    [[nodiscard]] VantrelCompressorAudioProcessorEditor& editorComponent() const
    {
        return *dynamic_cast<VantrelCompressorAudioProcessorEditor*> (editor.get());
    }
};
