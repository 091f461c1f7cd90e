# The VST 2 plug-in: only the entry file; everything else comes from duskharrow_core.
set(DUSKHARROW_INSTALL_DIR "$ENV{HOME}/.vst" CACHE PATH "Where the built plug-in is copied")

juce_add_plugin(DuskharrowCompressor
    PRODUCT_NAME "Vantrel Studio Duskharrow Compressor"
    COMPANY_NAME "Vantrel Studio Ltd."
    VERSION 1.0.1
    PLUGIN_MANUFACTURER_CODE Vntr
    PLUGIN_CODE Ryjq
    FORMATS VST
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST2_CATEGORY kPlugCategEffect
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_sources(DuskharrowCompressor PRIVATE ${CMAKE_SOURCE_DIR}/engine/PluginEntry.cpp)
# The entry point hosts call is ours (engine/PluginEntry.cpp): it guards the effect that the
# framework's entry, renamed here, returns.
target_compile_definitions(DuskharrowCompressor_VST PRIVATE VSTPluginMain=duskharrowFrameworkVstEntry)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The framework also exports "main" there, the name older hosts look up; its body calls the
    # renamed entry directly. The linker points that symbol at our guarded entry instead.
    target_link_options(DuskharrowCompressor_VST PRIVATE "LINKER:--defsym=main=VSTPluginMain")
endif()
# fst-dev's header announces its open questions with #warning.
target_compile_options(DuskharrowCompressor PRIVATE -Wno-cpp)
target_link_libraries(DuskharrowCompressor PRIVATE duskharrow_core)

# Hosts find the plug-in by its file name; no "lib" prefix.
set_target_properties(DuskharrowCompressor_VST PROPERTIES PREFIX "")

add_custom_target(install_vst
    COMMAND ${CMAKE_COMMAND} -E make_directory "${DUSKHARROW_INSTALL_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:DuskharrowCompressor_VST>" "${DUSKHARROW_INSTALL_DIR}/"
    DEPENDS DuskharrowCompressor_VST
    COMMENT "Installing the VST 2 plug-in into ${DUSKHARROW_INSTALL_DIR}")
