/*
 * Runs the preset strip: its buttons call the preset store, and the store answers through name and
 * folder callbacks that update the button texts. The two lists open and close together, driven by
 * clicks on the name and folder buttons and by presses elsewhere in the host, which the bar hears
 * as a mouse listener. File dialogs can outlive the bar, so the code after them works through a
 * guarded pointer. The store is used unchecked from the constructor on, so it must not be null.
 */
#include "editor/UserPresetPanelComponent.h"

#include "engine/PresetFileManager.h"
#include "look/LookResources.h"
#include "look/PresetBarColours.h"

const juce::String UserPresetPanelComponent::refusalMessage =
    "Cannot Save File: \n"
    "\n"
    "You attempted to save your file with the\n"
    " name of  a factory preset,\n"
    " which is not allowed.\n"
    " Please choose a different name to avoid overwriting essential default settings.";

UserPresetPanelComponent::UserPresetPanelComponent (PresetFileManager* store) : presetStore (store)
{
    const auto& look = LookResources::get();
    setName ("PresetComponent");

    // The callback holds a bare pointer to the bar, so the destructor has to clear it in the
    // store.
    presetStore->setPresetNameCallback ([this] (juce::String name) { setPresetName (name); });

    folderList = std::make_unique<VantrelDirectoryChooser> (presetStore);
    folderList->setOnFolderChosen ([this] { folderChosen(); });

    openButton = makeButton ("Open", [this] { openPreset(); }, look.open_save_png.get(), look.open_save_clickon_png.get());
    openButton->setFontHeightFraction (0.7f);
    saveButton = makeButton ("Save", [this] { savePreset(); }, look.open_save_png.get(), look.open_save_clickon_png.get());
    saveButton->setFontHeightFraction (0.7f);
    previousButton = makeButton ({}, [this] { presetStore->previousPreset(); },
                                 look.arrow_left_png.get(), look.arrow_left_clickon_png.get());

    // Both states use the same image, so the field looks the same while held down. A click here or
    // on the folder button opens or closes both lists.
    presetNameButton = makeButton (presetStore->getSavedPresetName(), [this] { toggleLists(); },
                                   look.preset_field_png.get(), look.preset_field_png.get());
    presetNameButton->setTextJustification (juce::Justification::centred);
    folderButton = makeButton (presetStore->findSavedPresetFolder(), [this] { toggleLists(); },
                               look.preset_field_png.get(), look.preset_field_png.get());
    folderButton->setTextJustification (juce::Justification::centred);

    nextButton = makeButton ({}, [this] { presetStore->nextPreset(); },
                             look.arrow_right_png.get(), look.arrow_right_clickon_png.get());

    fileList = std::make_unique<VantrelFileChooser> (presetStore);
    fileList->setOnItemChosen ([this] { fileChosen(); });

    caption.setText ("Presets", juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setColour (juce::Label::textColourId, look.textColour.brighter (0.8f));
    caption.setFont (look.boldFont);
    addAndMakeVisible (caption);
}

// The popup and the host are held by safe pointers, which turn null if either was deleted first.
// The popup is a child of the main panel, not of the bar, so it has to be deleted here.
UserPresetPanelComponent::~UserPresetPanelComponent()
{
    if (popup != nullptr)
        delete popup.getComponent();

    // Stepping would otherwise call into a bar that is gone.
    presetStore->setPresetNameCallback (nullptr);

    if (listenedHost != nullptr)
        listenedHost->removeMouseListener (this);
}

// The caller owns the button; the bar only shows it as a child. The images are passed as raw
// pointers and must outlive the button.
std::unique_ptr<LoadSaveButtonComponent> UserPresetPanelComponent::makeButton (const juce::String& text,
                                                                               std::function<void()> onClick,
                                                                               const juce::Drawable* normal,
                                                                               const juce::Drawable* heldDown)
{
    auto button = std::make_unique<LoadSaveButtonComponent> (text, std::move (onClick));
    button->setNormalImage (normal);
    button->setPressedImage (heldDown);
    addAndMakeVisible (*button);
    return button;
}

// Changes only the text shown and does not call the store, so the store's own callback can use it
// without starting a loop.
void UserPresetPanelComponent::setPresetName (const juce::String& name)
{
    presetNameButton->setButtonText (name);
}

void UserPresetPanelComponent::addListsTo (juce::Component& host)
{
    for (auto* list : { static_cast<juce::Component*> (fileList.get()), static_cast<juce::Component*> (folderList.get()) })
        if (list != nullptr)
            host.addChildComponent (list);

    // Passing true also delivers presses on everything nested in the host, which is how a press
    // outside the lists closes them.
    host.addMouseListener (this, true);
    listenedHost = &host;
}

void UserPresetPanelComponent::paint (juce::Graphics&) {}

void UserPresetPanelComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto* parent = getParentComponent();
    const auto parentWidth = parent != nullptr ? parent->getWidth() : 0;
    const auto parentHeight = parent != nullptr ? (float) parent->getHeight() : 0.0f;

    caption.setFont (LookResources::get().boldFont.withHeight (h * 0.35f));

    // The button row is 0.5375 of the height and sits on the bottom edge: at a height of 80, r is
    // 43 and rowTop is 37. The caption above takes 0.35 of the height, so it ends before the row
    // starts.
    const auto r = (float) ((double) h * 0.5375);
    const auto k = (float) ((double) w * 0.2);
    const auto rowTop = (int) (h - r);

    caption.setBounds ((int) ((w - k) * 0.5f), 0, (int) k, (int) (h * 0.35f));
    openButton->setBounds ((int) (w * 0.6648f), rowTop, (int) (w * 0.156f), (int) r);
    saveButton->setBounds ((int) (w * 0.8386f), rowTop, (int) (w * 0.156f), (int) r);
    presetNameButton->setBounds ((int) (w * 0.2f), rowTop, (int) (w * 0.394f), (int) (r * 1.01f));
    folderButton->setBounds ((int) (w * 0.047f), rowTop, (int) (w * 0.1505f), (int) (r * 1.01f));
    previousButton->setBounds ((int) ((double) w * 0.0041), (int) (h * 0.6125f), (int) (h * 0.225f), (int) (h * 0.225f));
    nextButton->setBounds ((int) (w * 0.6101f), (int) (h * 0.6125f), (int) (h * 0.225f), (int) (h * 0.225f));

    // The lists live in the main panel, whose origin the header shares.
    const auto listLeft = (float) ((double) parentWidth * 0.381);
    // These bounds are in the host's coordinates, so the bar's own position plays no part. The
    // file list starts where the folder list ends, 0.1505 of the bar's width further right, and
    // each list is as wide as its button.
    const auto listTop = (int) (parentHeight * 0.6579f);
    fileList->setBounds ((int) (listLeft + w * 0.1505f), listTop, (int) (w * 0.394f), (int) (h * 0.3845f * 4.0f));
    folderList->setBounds ((int) listLeft, listTop, (int) (w * 0.1505f), (int) (h * 2.82f));
}

// Closes open lists on a press outside them. A press inside a list is left to that list, which
// must stay visible to handle it.
void UserPresetPanelComponent::mouseDown (const juce::MouseEvent& e)
{
    if (fileList->isMouseInside() || folderList->isMouseInside())
        return;

    // A press on a button's text arrives with the label as its original component, so the label
    // counts as the button.
    const auto* pressed = e.originalComponent;
    const auto pressedOn = [pressed] (const LoadSaveButtonComponent& button)
    { return pressed == &button || pressed == &button.getLabel(); };

    if (fileList->isVisible())
    {
        fileList->setVisible (false);
        // The same press goes on to click the button, which calls toggleLists. The lists are
        // already hidden by then, so without this flag the click would open them again.
        if (pressedOn (*presetNameButton))
            suppressListToggle = true;
    }

    if (folderList->isVisible())
    {
        folderList->setVisible (false);
        if (pressedOn (*folderButton))
            suppressListToggle = true;
    }
}

void UserPresetPanelComponent::toggleLists()
{
    // Reads and clears the flag in one step, so one press swallows a single toggle and the next
    // click works as usual.
    if (std::exchange (suppressListToggle, false))
        return;

    fileList->setVisible (! fileList->isVisible());
    folderList->setVisible (! folderList->isVisible());
}

void UserPresetPanelComponent::folderChosen()
{
    fileList->rebuild();
}

// The folder button changes only here, once a file is picked; choosing a folder just refills the
// file list. The pick was made inside an open list, so mouseDown left both lists visible and the
// toggle closes them.
void UserPresetPanelComponent::fileChosen()
{
    folderButton->setButtonText (folderList->getSelectedFolderName());
    presetNameButton->setButtonText (fileList->getClickedItemText());
    toggleLists();
}

// What a file dialog's callbacks tell the bar. The dialog is modal: the host may close the
// window before it returns, so the callbacks and every step after the dialog check the bar.
struct UserPresetPanelComponent::DialogReply
{
    explicit DialogReply (UserPresetPanelComponent& bar) : self (&bar) {}

    // The returned callbacks point at this reply, so they may run only while it is alive, that is,
    // during the dialog call.
    [[nodiscard]] PresetFileManager::NameCallback onPresetName()
    {
        return [this] (juce::String name)
        {
            if (self != nullptr)
                self->setPresetName (name);
        };
    }

    [[nodiscard]] PresetFileManager::NameCallback onFolderName()
    {
        return [this] (juce::String folder)
        {
            // The folder callback doubles as the sign that a file was accepted. Both values are
            // kept in the reply, not in the bar, so they can be stored even if the bar is gone.
            accepted = true;
            folderText = folder;
            if (self != nullptr)
                self->folderButton->setButtonText (folder);
        };
    }

    SafePointer<UserPresetPanelComponent> self;
    bool accepted = false;
    juce::String folderText;
};

void UserPresetPanelComponent::openPreset()
{
    DialogReply reply (*this);
    presetStore->openPresetWithChooser (reply.onPresetName(), reply.onFolderName());

    // The bar may have been deleted during the dialog, so self is tested before any member is
    // touched. The reply is on the stack and still valid.
    if (reply.self != nullptr && reply.accepted)
        followStoreList (reply.folderText);
}

void UserPresetPanelComponent::savePreset()
{
    DialogReply reply (*this);
    const auto saved = presetStore->savePresetWithChooser (reply.onPresetName(), reply.onFolderName());

    if (reply.self == nullptr)
        return;

    // A false result means the name was refused. A true result without a folder callback leaves
    // the lists as they are.
    if (! saved)
        showRefusal();
    else if (reply.accepted)
        followStoreList (reply.folderText);
}

void UserPresetPanelComponent::followStoreList (const juce::String& folderText)
{
    fileList->rebuild();
    folderList->selectFolder (folderText);
}

void UserPresetPanelComponent::showRefusal()
{
    // The message covers the main panel, two levels up: the bar's parent is the header, and the
    // header's parent is the panel. Without both levels no message is shown.
    auto* mainPanel = getParentComponent() != nullptr ? getParentComponent()->getParentComponent() : nullptr;

    if (mainPanel == nullptr)
        return;

    // One message at a time: a further refusal brings the shown one forward.
    if (popup != nullptr)
    {
        popup->toFront (false);
        return;
    }

    const auto& look = LookResources::get();
    const SafePointer<UserPresetPanelComponent> self (this);
    // The callback has to know which message it belongs to, but it is created before that message
    // exists. The shared slot starts as null and is filled right after construction.
    const auto shownMessage = std::make_shared<VantrelPopupWindow*> (nullptr);
    // Clears the pointer only while it still refers to this message.
    auto* shown = new VantrelPopupWindow ("OK", refusalMessage, [self, shownMessage]
                                          {
                                              if (self != nullptr && self->popup.getComponent() == *shownMessage)
                                                  self->popup = nullptr;
                                          });
    *shownMessage = shown;
    popup = shown;

    shown->setButtonImages (look.popup_button_clickon_png.get(), look.popup_button_png.get());
    shown->setBackground (look.popup_bg_png.get());
    shown->setButtonTextArea (0.7f, 0.5f);
    shown->setMessageHeight (0.06f);
    shown->setIconTop (0.27f);
    shown->setTextColour (PresetBarColours::messageText);
    shown->setButtonPressedTextColour (PresetBarColours::messageButtonHeldDownText);
    shown->showIn (*mainPanel);
    shown->setFont (look.semiBoldFont);
}
