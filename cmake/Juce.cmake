# JUCE comes from Debian's juce-modules-source; the VST 2 interface from fst-dev.
if(JUCE_DIR)
    find_package(JUCE 7.0.5 CONFIG REQUIRED PATHS "${JUCE_DIR}" NO_DEFAULT_PATH)
else()
    find_package(JUCE 7.0.5 CONFIG REQUIRED)
endif()

if(NOT DUSKHARROW_VST2_SDK)
    set(DUSKHARROW_VST2_SDK /usr/include)
endif()
if(NOT EXISTS "${DUSKHARROW_VST2_SDK}/pluginterfaces/vst2.x/aeffectx.h")
    message(FATAL_ERROR "No VST 2 interface header under ${DUSKHARROW_VST2_SDK}: install fst-dev")
endif()
juce_set_vst2_sdk_path("${DUSKHARROW_VST2_SDK}")

# The JUCE modules compile once, into their own static library; everything else links it.
add_library(duskharrow_juce STATIC)
target_link_libraries(duskharrow_juce
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_opengl
    PUBLIC
        juce::juce_recommended_config_flags)

target_compile_definitions(duskharrow_juce
    PUBLIC
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_FLAC=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    INTERFACE
        $<FILTER:$<TARGET_PROPERTY:duskharrow_juce,COMPILE_DEFINITIONS>,EXCLUDE,^JUCE_STANDALONE_APPLICATION>)

# The plug-in target defines this itself; everything else is plug-in code, not an app.
set(DUSKHARROW_NOT_STANDALONE JUCE_STANDALONE_APPLICATION=0)
target_compile_definitions(duskharrow_juce PRIVATE ${DUSKHARROW_NOT_STANDALONE})

target_include_directories(duskharrow_juce SYSTEM
    INTERFACE
        $<TARGET_PROPERTY:duskharrow_juce,INCLUDE_DIRECTORIES>)

# Debian's JUCE leaves out the bundled image and compression libraries.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
target_link_libraries(duskharrow_juce PUBLIC PNG::PNG JPEG::JPEG ZLIB::ZLIB)
