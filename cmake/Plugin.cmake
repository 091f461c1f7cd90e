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
# framework's entry, renamed here, returns. Hosts must find no entry without the guard, under
# the renamed name or another.
target_compile_definitions(DuskharrowCompressor_VST PRIVATE VSTPluginMain=duskharrowFrameworkVstEntry)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The framework also exports "main" there, the name older hosts look up, whose body calls
    # the renamed entry directly: the linker points that symbol at ours. Nothing else is
    # exported.
    set(_duskharrow_exports "${CMAKE_CURRENT_BINARY_DIR}/vst-exports.map")
    file(WRITE "${_duskharrow_exports}" "{
  global: VSTPluginMain; main;
  local: *;
};
")
    target_link_options(DuskharrowCompressor_VST PRIVATE
        "LINKER:--defsym=main=VSTPluginMain"
        "LINKER:--version-script=${_duskharrow_exports}")
    set_property(TARGET DuskharrowCompressor_VST APPEND PROPERTY LINK_DEPENDS "${_duskharrow_exports}")
elseif(WIN32)
    # The wrapper marks its entry for export; that request is all its object's linker
    # directives hold, so dropping them leaves our VSTPluginMain the one export.
    add_custom_command(TARGET DuskharrowCompressor_VST PRE_LINK
        COMMAND "${CMAKE_OBJCOPY}" --remove-section=.drectve
                "$<FILTER:$<TARGET_OBJECTS:DuskharrowCompressor_VST>,INCLUDE,juce_audio_plugin_client_VST2>"
        VERBATIM)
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
