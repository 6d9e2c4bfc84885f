# The kinds of target that the project is made of.

set(WSHARED_LIBRARY_LINK_OPTIONS LINKER:-z,nodelete)
# Clang links the sanitizers' run time into programs only.
if(NOT WSHARED_FUZZ)
    list(APPEND WSHARED_LIBRARY_LINK_OPTIONS LINKER:--no-undefined)
endif()

# wshared_add_part(<name> FOLDERS <folder>... [USES <target>...])
#
# An object library of every source file in and below the folders. A part without sources is an
# interface library.
function(wshared_add_part name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES")
    list(TRANSFORM arg_FOLDERS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    if(NOT sources)
        add_library(${name} INTERFACE)
        return()
    endif()
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# wshared_link_library(<target> FOLDER <folder> PARTS <part>... [EXCLUDE_FROM_ALL])
#
# A libWShared.so linked from the parts, in that folder of the build tree.
function(wshared_link_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "EXCLUDE_FROM_ALL" "FOLDER" "PARTS")
    add_library(${target} SHARED)
    target_link_libraries(${target} PRIVATE ${arg_PARTS})
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_compile_features(${target} INTERFACE cxx_std_20)
    target_link_options(${target} PRIVATE ${WSHARED_LIBRARY_LINK_OPTIONS})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME WShared
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${arg_FOLDER}
        EXCLUDE_FROM_ALL ${arg_EXCLUDE_FROM_ALL})
endfunction()

# wshared_add_sibling(<name> PARTS <part>...)
#
# A library that libWShared.so loads at run time, as lib/lib<name>.so. `siblings` builds them all.
add_custom_target(siblings)
function(wshared_add_sibling name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PARTS")
    add_library(${name} MODULE)
    target_link_libraries(${name} PRIVATE ${arg_PARTS} xeb_half)
    target_link_options(${name} PRIVATE ${WSHARED_LIBRARY_LINK_OPTIONS})
    set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
    # The loader looks beside the libWShared.so that is running, which may be the half.
    add_custom_command(TARGET ${name} POST_BUILD COMMAND ${CMAKE_COMMAND} -E create_symlink
        $<TARGET_FILE:${name}> $<TARGET_FILE_DIR:xeb_half>/$<TARGET_FILE_NAME:${name}>)
    add_dependencies(siblings ${name})
endfunction()
