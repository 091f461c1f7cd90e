if(WITH_ASAN AND WITH_TSAN)
    message(FATAL_ERROR "WITH_ASAN and WITH_TSAN cannot be combined")
endif()

if(WITH_ASAN)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(WITH_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
