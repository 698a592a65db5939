# Compile checks, built with the tests (so by .ci/run): units compiled once more, into objects that
# nothing links, the way two builds that CI does not make compile them.
# - Unoptimised (-O0, assertions on), as a Debug build compiles: every lane or immediate argument
#   of an intrinsic must then be a constant expression by itself, as gcc folds a constexpr call
#   (the conversion of a std::integral_constant to int, say) only when it optimises. The argument
#   is checked when the call is expanded to instructions, so this check generates code.
# - With the undefined-behaviour sanitizer's flags (ZINTU_SANITIZE_UNDEFINED), which change what
#   is a constant expression (a function's address is no longer a constant non-null). Only the
#   front end is involved: -fsyntax-only, which writes no object, so the compiler is started
#   through a launcher that touches the object afterwards.
# Two compiles rather than one: the sanitizer's instrumentation of the unrolled kernels without
# optimisation takes many minutes and gigabytes per unit. Both keep the build tool's dependency
# tracking: a no-op build compiles nothing, a header edit recompiles the units that read it.
# The scalable-vector units leave out the signed-overflow check here too (cmake/ZintuUnits.cmake).
# A Debug build is its own unoptimised check; a build with ZINTU_SANITIZE_UNDEFINED is its own
# sanitizer's check and makes no unoptimised one either, which would carry the instrumentation.
set(ZINTU_COMPILE_CHECK_KINDS)
if(NOT ZINTU_SANITIZE_UNDEFINED)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(APPEND ZINTU_COMPILE_CHECK_KINDS unoptimised)
  endif()
  list(APPEND ZINTU_COMPILE_CHECK_KINDS sanitizer_syntax)
endif()
set(ZINTU_UNOPTIMISED_CHECK_FLAGS -O0 -UNDEBUG)
set(ZINTU_SANITIZER_CHECK_FLAGS ${ZINTU_SANITIZE_UNDEFINED_FLAGS} -fsyntax-only)
set(ZINTU_SYNTAX_ONLY_LAUNCHER "${CMAKE_BINARY_DIR}/compile_checks/syntax_only.sh")
file(CONFIGURE OUTPUT "${ZINTU_SYNTAX_ONLY_LAUNCHER}" CONTENT [=[
#!/bin/sh
# Runs a compile command given -fsyntax-only, then touches the object it names (-o), which the
# compiler does not write, so the build tool takes the unit as done until it or a header changes.
"$@" || exit
while [ "$#" -gt 1 ] && [ "$1" != -o ]; do shift; done
[ "$#" -gt 1 ] && touch "$2"
]=])
add_custom_target(zintu_compile_checks)

# zintu_compile_checks(<model> <source>...): the C++ units (*.cpp) among the sources, with
# <model>'s include directories, definitions, options and properties, in an object library per
# check: <model>_unoptimised and <model>_sanitizer_syntax.
function(zintu_compile_checks model)
  set(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  foreach(kind IN LISTS ZINTU_COMPILE_CHECK_KINDS)
    set(check ${model}_${kind})
    add_library(${check} OBJECT ${sources})
    foreach(prop IN ITEMS POSITION_INDEPENDENT_CODE C_VISIBILITY_PRESET CXX_VISIBILITY_PRESET
                          VISIBILITY_INLINES_HIDDEN)
      get_target_property(value ${model} ${prop})
      if(NOT value STREQUAL "value-NOTFOUND")
        set_target_properties(${check} PROPERTIES ${prop} "${value}")
      endif()
    endforeach()
    target_include_directories(${check} PRIVATE "$<TARGET_PROPERTY:${model},INCLUDE_DIRECTORIES>")
    target_compile_definitions(${check} PRIVATE "$<TARGET_PROPERTY:${model},COMPILE_DEFINITIONS>")
    target_compile_options(${check} PRIVATE "$<TARGET_PROPERTY:${model},COMPILE_OPTIONS>")
    add_dependencies(zintu_compile_checks ${check})
    if(kind STREQUAL "unoptimised")
      target_compile_options(${check} PRIVATE ${ZINTU_UNOPTIMISED_CHECK_FLAGS})
    else()
      target_compile_options(${check} PRIVATE ${ZINTU_SANITIZER_CHECK_FLAGS})
      set_target_properties(${check} PROPERTIES ZINTU_SANITIZED ON
                                                CXX_COMPILER_LAUNCHER "sh;${ZINTU_SYNTAX_ONLY_LAUNCHER}")
    endif()
  endforeach()
endfunction()
