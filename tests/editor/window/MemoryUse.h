#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has handed out.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <fstream>
#include <memory>


// Bytes the C heap holds: what operator new, malloc and the OpenGL driver draw from.
inline long long heapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator serves every allocation; the C library's heap sees none.
    return (long long) __sanitizer_get_current_allocated_bytes();
#else
    const auto info = mallinfo2();
    return (long long) (info.uordblks + info.hblkhd);
#endif
}

// The process's resident memory.
inline long long residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (long long) sysconf (_SC_PAGESIZE);
}

// One open and close of the editor in a window of its own, with time for its OpenGL context
// to start and draw; answers the window's size.
inline void openAndCloseEditor (juce::AudioProcessor& processor, int& width, int& height)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setTopLeftPosition (60, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
    width = editor->getWidth();
    height = editor->getHeight();
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
