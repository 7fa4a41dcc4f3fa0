# add_cp932_table(TARGET): the Japanese Windows code page as a table of the program's own
# (cp932table.h, made by tools/web/cp932table.py), for the toolkit of the browser, which has no ICU.
# Every build makes it, so that the tests hold it to the system's converter.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(add_cp932_table target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  add_custom_command(OUTPUT ${dir}/cp932table.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/cp932table.py ${dir}/cp932table.h
    DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/cp932table.py VERBATIM)
  target_sources(${target} PRIVATE ${dir}/cp932table.h)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
