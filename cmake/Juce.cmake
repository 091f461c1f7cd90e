# JUCE comes from Debian's juce-modules-source; the VST 2 interface from fst-dev.
if(JUCE_DIR)
    find_package(JUCE 7.0.5 CONFIG REQUIRED PATHS "${JUCE_DIR}" NO_DEFAULT_PATH)
else()
    find_package(JUCE 7.0.5 CONFIG REQUIRED)
endif()

if(NOT DUSKHARROW_VST2_SDK AND WIN32)
    # Pointing at /usr/include would put glibc's headers ahead of mingw's: use a copy of
    # the VST 2 interface folder alone.
    set(DUSKHARROW_VST2_SDK "${CMAKE_BINARY_DIR}/vst2")
    file(REAL_PATH /usr/include/pluginterfaces/vst2.x _duskharrow_vst2_headers)
    file(COPY "${_duskharrow_vst2_headers}/" DESTINATION "${DUSKHARROW_VST2_SDK}/pluginterfaces/vst2.x")
elseif(NOT DUSKHARROW_VST2_SDK)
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
if(WIN32)
    # Debian has no mingw builds of libpng and libjpeg: scripts/setup-windows.sh cross-builds
    # both as static libraries into this prefix. Everything links statically (the mingw
    # runtime included) so that the binaries need only system DLLs.
    add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
    set(DUSKHARROW_WINDOWS_DEPS "" CACHE PATH "Prefix of the cross-built static libpng and libjpeg")
    if(NOT EXISTS "${DUSKHARROW_WINDOWS_DEPS}/lib/libpng16.a" OR NOT EXISTS "${DUSKHARROW_WINDOWS_DEPS}/lib/libjpeg.a")
        message(FATAL_ERROR "No static libpng16.a and libjpeg.a under DUSKHARROW_WINDOWS_DEPS: run scripts/setup-windows.sh")
    endif()
    # Our jpeglib.h comes first: it supplies the `boolean` that mingw's windows.h keeps out
    # of JUCE's jpeg namespace.
    target_include_directories(duskharrow_juce BEFORE PRIVATE
        "${CMAKE_SOURCE_DIR}/platform/mingw"
        "${DUSKHARROW_WINDOWS_DEPS}/include")
    target_link_libraries(duskharrow_juce PUBLIC
        "${DUSKHARROW_WINDOWS_DEPS}/lib/libpng16.a"
        "${DUSKHARROW_WINDOWS_DEPS}/lib/libjpeg.a"
        z)
else()
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    find_package(ZLIB REQUIRED)
    target_link_libraries(duskharrow_juce PUBLIC PNG::PNG JPEG::JPEG ZLIB::ZLIB)
endif()
