# Our own code: one static library that the plug-in and the tests link.
file(GLOB DUSKHARROW_CORE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/engine/*.cpp
    ${CMAKE_SOURCE_DIR}/look/*.cpp
    ${CMAKE_SOURCE_DIR}/editor/*.cpp
    ${CMAKE_SOURCE_DIR}/platform/*.cpp)
list(FILTER DUSKHARROW_CORE_SOURCES EXCLUDE REGEX "/PluginEntry\\.cpp$")

add_library(duskharrow_core STATIC ${DUSKHARROW_CORE_SOURCES})
target_include_directories(duskharrow_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(duskharrow_core
    PUBLIC
        duskharrow_juce
    PRIVATE
        juce::juce_recommended_warning_flags)
target_compile_definitions(duskharrow_core PRIVATE ${DUSKHARROW_NOT_STANDALONE})
if(TARGET duskharrow_resources)
    target_link_libraries(duskharrow_core PUBLIC duskharrow_resources)
endif()
if(NOT WIN32)
    target_compile_options(duskharrow_core PRIVATE -Werror)
endif()
# The guard in front of the framework's VST 2 effect reads fst-dev's interface, whose #warning
# lines about its own open questions must not fail the build.
target_include_directories(duskharrow_core PRIVATE "${DUSKHARROW_VST2_SDK}")
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/VstEffectGuard.cpp PROPERTIES COMPILE_OPTIONS -Wno-cpp)
