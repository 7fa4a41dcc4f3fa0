# Runs the wave generator into OUT and requires every .wav it writes to equal,
# byte for byte, the committed one in REF, and REF to hold nothing extra, so
# the shipped sounds can't drift away from the code that claims to make them.
# Usage: cmake -DGEN=<wavegen> -DOUT=<scratch folder> -DREF=<assets/sounds> -P check_waves.cmake
# Script mode starts with old policies; IN_LIST and friends need new ones.
cmake_minimum_required(VERSION 3.25)

foreach(var GEN OUT REF)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_waves: -D${var}=... is required")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${REF}")
  message(FATAL_ERROR "check_waves: reference folder ${REF} does not exist")
endif()

# Leftovers from an earlier run would hide a file the generator stopped writing.
file(GLOB stale "${OUT}/*.wav")
if(stale)
  file(REMOVE ${stale})
endif()

execute_process(COMMAND "${GEN}" "${OUT}"
  RESULT_VARIABLE gen_rc OUTPUT_VARIABLE gen_out ERROR_VARIABLE gen_err)
if(NOT gen_rc EQUAL 0)
  message(FATAL_ERROR "check_waves: ${GEN} ${OUT} failed (${gen_rc}): ${gen_out}${gen_err}")
endif()

file(GLOB generated RELATIVE "${OUT}" "${OUT}/*.wav")
file(GLOB committed RELATIVE "${REF}" "${REF}/*.wav")
list(SORT generated)
list(SORT committed)
if(NOT generated)
  message(FATAL_ERROR "check_waves: the generator wrote no .wav files into ${OUT}")
endif()

set(problems "")
foreach(name IN LISTS generated)
  if(NOT EXISTS "${REF}/${name}")
    list(APPEND problems "${name}: generated but missing from ${REF}")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${REF}/${name}"
    RESULT_VARIABLE same_rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT same_rc EQUAL 0)
    list(APPEND problems "${name}: differs from ${REF}/${name}")
  endif()
endforeach()
foreach(name IN LISTS committed)
  if(NOT name IN_LIST generated)
    list(APPEND problems "${name}: in ${REF} but not made by the generator")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "check_waves: wave files do not match the generator:\n  ${report}\n"
    "Regenerate with: ${GEN} ${REF}")
endif()
list(LENGTH generated count)
message(STATUS "check_waves: ${count} wave files match")
