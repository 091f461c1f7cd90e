# Embedded images and fonts. The images are drawn at build time by our own generator; the fonts
# come from Debian (Open Sans Bold, standing in for Droid Sans Bold) and from the npm registry
# (Montserrat SemiBold, pinned by resources/fonts/package-lock.json; ./setup.sh fetches it, so
# the build itself needs no network).

set(DUSKHARROW_OPEN_SANS_BOLD "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"
    CACHE FILEPATH "Open Sans Bold (Debian fonts-open-sans)")
set(DUSKHARROW_MONTSERRAT_SEMIBOLD
    "${CMAKE_SOURCE_DIR}/resources/fonts/node_modules/@expo-google-fonts/montserrat/600SemiBold/Montserrat_600SemiBold.ttf"
    CACHE FILEPATH "Montserrat SemiBold (npm @expo-google-fonts/montserrat)")

foreach(font DUSKHARROW_OPEN_SANS_BOLD DUSKHARROW_MONTSERRAT_SEMIBOLD)
    if(NOT EXISTS "${${font}}")
        message(FATAL_ERROR "Font file not found: ${${font}}\n"
            "Run ./setup.sh first: it installs fonts-open-sans and runs npm ci --prefix resources/fonts. "
            "Or point ${font} at the file.")
    endif()
endforeach()

# The embedded names are the resource identifiers the look uses.
set(DUSKHARROW_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
configure_file("${DUSKHARROW_OPEN_SANS_BOLD}" "${DUSKHARROW_FONT_DIR}/droidsans_bold.ttf" COPYONLY)
configure_file("${DUSKHARROW_MONTSERRAT_SEMIBOLD}" "${DUSKHARROW_FONT_DIR}/MontserratSemiBold.ttf" COPYONLY)

set(DUSKHARROW_ARTWORK_NAMES
    bg vantrel_logo duskharrow_logo duskharrow_logo_hegy fullwindow fullwindow_clickon
    in_out_volume in_out_bar ertekjelzo knob_base auto_knob_base mix_frame bal_jobb_sarok_bg
    display_no_shadow force_bar switch_rail switch_handle auto_button auto_button_clickon
    automakeup automakeup_clickon sc sc_clickon eye_closed eye_open open_save open_save_clickon
    arrow_left arrow_left_clickon arrow_right arrow_right_clickon preset_field popup_bg
    popup_button popup_button_clickon knobs_top knobs_top_inactive)

set(DUSKHARROW_ARTWORK_DIR "${CMAKE_BINARY_DIR}/artwork")
set(DUSKHARROW_CONTACT_SHEET "${CMAKE_BINARY_DIR}/artwork-contact-sheet.png")
set(DUSKHARROW_ARTWORK_FILES "")
foreach(name IN LISTS DUSKHARROW_ARTWORK_NAMES)
    list(APPEND DUSKHARROW_ARTWORK_FILES "${DUSKHARROW_ARTWORK_DIR}/${name}.png")
endforeach()

# The generator runs on the build machine. A cross build takes a prebuilt native one
# (DUSKHARROW_ARTWORK_GENERATOR) or builds resources/generator natively as a sub-build.
set(DUSKHARROW_ARTWORK_GENERATOR "" CACHE FILEPATH "A native duskharrow_artwork executable to use instead of building one")
option(DUSKHARROW_ARTWORK_SUBBUILD "Build the generator as a native sub-build (the default for cross builds)" ${CMAKE_CROSSCOMPILING})
if(DUSKHARROW_ARTWORK_GENERATOR)
    if(NOT EXISTS "${DUSKHARROW_ARTWORK_GENERATOR}")
        message(FATAL_ERROR "DUSKHARROW_ARTWORK_GENERATOR does not exist: ${DUSKHARROW_ARTWORK_GENERATOR}")
    endif()
    set(artwork_generator "${DUSKHARROW_ARTWORK_GENERATOR}")
    set(artwork_generator_dependency "${DUSKHARROW_ARTWORK_GENERATOR}")
elseif(DUSKHARROW_ARTWORK_SUBBUILD)
    include(ExternalProject)
    set(native_dir "${CMAKE_BINARY_DIR}/artwork-generator")
    set(artwork_generator "${native_dir}/duskharrow_artwork")
    # Neither the toolchain file nor the target's compilers may reach the native build.
    ExternalProject_Add(duskharrow_artwork_native
        SOURCE_DIR "${CMAKE_SOURCE_DIR}/resources/generator"
        BINARY_DIR "${native_dir}"
        CMAKE_COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CFLAGS --unset=CXXFLAGS --unset=LDFLAGS
            ${CMAKE_COMMAND}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}"
        CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=
        BUILD_ALWAYS TRUE
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS "${artwork_generator}")
    set(artwork_generator_dependency duskharrow_artwork_native "${artwork_generator}")
else()
    add_executable(duskharrow_artwork resources/generator/ArtworkGenerator.cpp)
    target_link_libraries(duskharrow_artwork PRIVATE duskharrow_juce juce::juce_recommended_warning_flags)
    target_compile_definitions(duskharrow_artwork PRIVATE ${DUSKHARROW_NOT_STANDALONE})
    set(artwork_generator duskharrow_artwork)
    set(artwork_generator_dependency duskharrow_artwork)
endif()

add_custom_command(
    OUTPUT ${DUSKHARROW_ARTWORK_FILES}
    BYPRODUCTS "${DUSKHARROW_CONTACT_SHEET}"
    COMMAND ${artwork_generator} "${DUSKHARROW_ARTWORK_DIR}"
        "${DUSKHARROW_FONT_DIR}/droidsans_bold.ttf" "${DUSKHARROW_FONT_DIR}/MontserratSemiBold.ttf"
        "${DUSKHARROW_CONTACT_SHEET}"
    DEPENDS ${artwork_generator_dependency}
        "${DUSKHARROW_FONT_DIR}/droidsans_bold.ttf" "${DUSKHARROW_FONT_DIR}/MontserratSemiBold.ttf"
    COMMENT "Drawing the artwork"
    VERBATIM)

# juce_add_binary_data wants its files at configure time and does not depend on their content:
# give it empty stand-ins until the generator has run, and make its step wait for the artwork.
foreach(file IN LISTS DUSKHARROW_ARTWORK_FILES)
    if(NOT EXISTS "${file}")
        file(WRITE "${file}" "")
    endif()
endforeach()

juce_add_binary_data(duskharrow_resources
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES
        ${DUSKHARROW_ARTWORK_FILES}
        "${DUSKHARROW_FONT_DIR}/droidsans_bold.ttf"
        "${DUSKHARROW_FONT_DIR}/MontserratSemiBold.ttf")
set_target_properties(duskharrow_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_duskharrow_resources/JuceLibraryCode/BinaryData1.cpp"
    APPEND
    DEPENDS ${DUSKHARROW_ARTWORK_FILES}
        "${DUSKHARROW_FONT_DIR}/droidsans_bold.ttf" "${DUSKHARROW_FONT_DIR}/MontserratSemiBold.ttf")
