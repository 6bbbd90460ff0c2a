# Warnings for the project's own targets only (never for system headers).
function(rg_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wpedantic -Wnull-dereference -Wdouble-promotion -Wformat=2
    -Wimplicit-fallthrough -Wconversion -Wsign-conversion -Wno-unused-parameter)
  if(RG_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Collects the sources of a folder tree; new files need no CMake edit.
function(rg_sources out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
