# Cross-built Windows programs (the test host, build-time tools) run under Wine, in a prefix
# and home of this build's own: Wine links the prefix's Documents folder to $HOME/Documents
# when that exists, and tests must not write into the user's real one.
if(WIN32 AND CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(DUSKHARROW_WINE wine)
    if(DUSKHARROW_WINE)
        set(DUSKHARROW_WINE_DIR "${CMAKE_BINARY_DIR}/wine")
        configure_file("${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in" "${DUSKHARROW_WINE_DIR}/wine-run.sh"
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
            @ONLY)
        set(CMAKE_CROSSCOMPILING_EMULATOR "${DUSKHARROW_WINE_DIR}/wine-run.sh")
    endif()
endif()
