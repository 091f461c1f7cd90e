# The Windows build of the VST 2 test host, run under Wine against the cross-built DLL.
# The unit tests stay a Linux affair; here only the host runs, with checks of its own for
# what only Windows does (tests/windows/).
#
# Debian ships GoogleTest only for the build machine, and as sources: build those with the
# cross toolchain.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
foreach(_duskharrow_gtest gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${_duskharrow_gtest})
        add_library(GTest::${_duskharrow_gtest} ALIAS ${_duskharrow_gtest})
    endif()
endforeach()
include(GoogleTest)

if(NOT EXISTS "${CMAKE_SOURCE_DIR}/tests/host/CMakeLists.txt")
    message(STATUS "No test host yet: the Windows build has no tests")
    return()
endif()

# Listed when the tests run, in the Wine prefix that windows-tests.sh makes for the run,
# not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
add_subdirectory(tests/host)

set(DUSKHARROW_WINDOW_TEST_SOURCE ${CMAKE_SOURCE_DIR}/tests/windows/WindowsWindowTest.cpp)
file(GLOB DUSKHARROW_WINDOWS_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*.cpp)
list(REMOVE_ITEM DUSKHARROW_WINDOWS_HOST_SOURCES ${DUSKHARROW_WINDOW_TEST_SOURCE})
target_sources(duskharrow_host_tests PRIVATE ${DUSKHARROW_WINDOWS_HOST_SOURCES})

# The window test judges what the screen shows: a host of its own, run with no other test
# beside it, since their windows would cover its window.
add_executable(duskharrow_window_host_tests ${DUSKHARROW_WINDOW_TEST_SOURCE}
    ${CMAKE_SOURCE_DIR}/tests/host/HostFixture.cpp ${CMAKE_SOURCE_DIR}/tests/host/HostTestMain.cpp
    ${CMAKE_SOURCE_DIR}/tests/host/PluginLibrary.cpp ${CMAKE_SOURCE_DIR}/tests/host/VstInstance.cpp)
target_link_libraries(duskharrow_window_host_tests PRIVATE GTest::gtest)
add_dependencies(duskharrow_window_host_tests DuskharrowCompressor_VST)
# Its screenshots, written through Wine's drive for the Unix root.
target_compile_definitions(duskharrow_window_host_tests PRIVATE
    DUSKHARROW_VST_PATH="$<TARGET_FILE:DuskharrowCompressor_VST>"
    DUSKHARROW_WINDOWS_SCREENSHOTS="Z:${CMAKE_BINARY_DIR}/screenshots-windows")
gtest_discover_tests(duskharrow_window_host_tests
    TEST_PREFIX "window."
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS window TIMEOUT 180 RUN_SERIAL TRUE)

foreach(_duskharrow_host duskharrow_host_tests duskharrow_window_host_tests)
    target_include_directories(${_duskharrow_host} PRIVATE "${DUSKHARROW_VST2_SDK}" "${CMAKE_SOURCE_DIR}/tests/host")
    # fst-dev's header announces its open questions with #warning.
    target_compile_options(${_duskharrow_host} PRIVATE -Wno-cpp)
endforeach()


# The block kernels in the Windows build: which build the processor chooses, both builds
# against the framework's stages and against each other, once as chosen and once on the
# baseline build.
add_executable(duskharrow_kernel_tests
    ${CMAKE_SOURCE_DIR}/tests/TestMain.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/KernelBuildsTest.cpp)
target_link_libraries(duskharrow_kernel_tests PRIVATE duskharrow_core GTest::gtest)
target_include_directories(duskharrow_kernel_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(duskharrow_kernel_tests PRIVATE ${DUSKHARROW_NOT_STANDALONE})
gtest_discover_tests(duskharrow_kernel_tests TEST_PREFIX "kernels." DISCOVERY_TIMEOUT 60)
gtest_discover_tests(duskharrow_kernel_tests
    TEST_PREFIX "baselineKernels."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DUSKHARROW_TEST_KERNELS=baseline")

# Outside the x86-64-v3 kernels the DLL's code is baseline code (read from the libraries,
# since the DLL itself is stripped).
add_test(NAME BaselineCodeOutsideTheV3Kernels
    COMMAND ${CMAKE_SOURCE_DIR}/tests/check-baseline-code.sh $<TARGET_FILE:duskharrow_core> $<TARGET_FILE:duskharrow_juce>)
set_tests_properties(BaselineCodeOutsideTheV3Kernels PROPERTIES ENVIRONMENT "OBJDUMP=${MINGW_TRIPLE}-objdump")
