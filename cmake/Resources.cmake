# Embedded images and fonts. The images are drawn at build time by our own generator; the fonts
# come from Debian (Open Sans Bold, standing in for Droid Sans Bold) and from the npm registry
# (Montserrat SemiBold, pinned by resources/fonts/package-lock.json; ./setup.sh fetches it).

set(DUSKHARROW_OPEN_SANS_BOLD "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"
    CACHE FILEPATH "Open Sans Bold (Debian fonts-open-sans)")
set(DUSKHARROW_MONTSERRAT_SEMIBOLD
    "${CMAKE_SOURCE_DIR}/resources/fonts/node_modules/@expo-google-fonts/montserrat/600SemiBold/Montserrat_600SemiBold.ttf"
    CACHE FILEPATH "Montserrat SemiBold (npm @expo-google-fonts/montserrat)")

if(NOT EXISTS "${DUSKHARROW_MONTSERRAT_SEMIBOLD}")
    find_program(DUSKHARROW_NPM npm)
    if(DUSKHARROW_NPM)
        message(STATUS "Fetching Montserrat from the npm registry (pinned by resources/fonts/package-lock.json)")
        execute_process(COMMAND "${DUSKHARROW_NPM}" ci --prefix "${CMAKE_SOURCE_DIR}/resources/fonts" --no-audit --no-fund
            RESULT_VARIABLE npm_result OUTPUT_QUIET)
    endif()
endif()
foreach(font DUSKHARROW_OPEN_SANS_BOLD DUSKHARROW_MONTSERRAT_SEMIBOLD)
    if(NOT EXISTS "${${font}}")
        message(FATAL_ERROR "Font file not found: ${${font}}\n"
            "Run ./setup.sh (it installs fonts-open-sans and runs npm ci --prefix resources/fonts), "
            "or point ${font} at the file.")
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

# A cross build cannot run its own generator: give it one from a native build.
set(DUSKHARROW_ARTWORK_GENERATOR "" CACHE FILEPATH "A native duskharrow_artwork executable (for cross builds)")
if(DUSKHARROW_ARTWORK_GENERATOR)
    set(artwork_generator "${DUSKHARROW_ARTWORK_GENERATOR}")
elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "Cross builds need -DDUSKHARROW_ARTWORK_GENERATOR=<native build>/duskharrow_artwork")
else()
    add_executable(duskharrow_artwork resources/generator/ArtworkGenerator.cpp)
    target_link_libraries(duskharrow_artwork PRIVATE duskharrow_juce juce::juce_recommended_warning_flags)
    target_compile_definitions(duskharrow_artwork PRIVATE ${DUSKHARROW_NOT_STANDALONE})
    set(artwork_generator duskharrow_artwork)
endif()

add_custom_command(
    OUTPUT ${DUSKHARROW_ARTWORK_FILES}
    BYPRODUCTS "${DUSKHARROW_CONTACT_SHEET}"
    COMMAND ${artwork_generator} "${DUSKHARROW_ARTWORK_DIR}"
        "${DUSKHARROW_FONT_DIR}/droidsans_bold.ttf" "${DUSKHARROW_FONT_DIR}/MontserratSemiBold.ttf"
        "${DUSKHARROW_CONTACT_SHEET}"
    DEPENDS ${artwork_generator}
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
