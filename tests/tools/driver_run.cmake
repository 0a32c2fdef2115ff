# Runs the command given after "--" and prints its standard output, "exit=<code>", and then
# "stderr:" with its error text, so that one PASS_REGULAR_EXPRESSION checks the output and the
# exit code together (Qt's own warnings on the error stream stay out of the way).
#   cmake -P driver_run.cmake -- <program> <arguments>...
set(command)
set(take OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(take)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
        set(take ON)
    endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}exit=${rc}\nstderr:\n${err}")
