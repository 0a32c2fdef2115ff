# Keeps the analyses' computations and report builders free of windows. A target set up with
# vorn_computation_target links the core only (QtCore) and searches, before every other include
# folder, a folder of stand-in headers that stop the compile with a plain message:
#   <QtGui/qtguiglobal.h>, <QtWidgets/qtwidgetsglobal.h>   every Gui and Widgets header opens
#                                                           with one of them;
#   "platform/...", "main/...", "graphics/...", "kit/...", "scripting/..."  one stand-in per header there.
# Headers such as <QLabel> are not found at all: the target has no Gui or Widgets include folder.

set(VORN_GUARD_DIR ${CMAKE_BINARY_DIR}/computation-guard)
set(VORN_GUARD_MESSAGE
    "computation and report files (vorn_analyses) use the core only: no widgets, no Gui, no platform, main, graphics, kit or scripting headers; this code belongs in the window's Unit file")

function(vorn_guard_header relpath)
    file(CONFIGURE OUTPUT ${VORN_GUARD_DIR}/${relpath}
         CONTENT "#error \"${VORN_GUARD_MESSAGE}\"\n" @ONLY)
endfunction()

vorn_guard_header(QtGui/qtguiglobal.h)
vorn_guard_header(QtWidgets/qtwidgetsglobal.h)
foreach(layer platform main graphics kit scripting)
    file(GLOB_RECURSE layer_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
         ${CMAKE_SOURCE_DIR}/src/${layer}/*.h)
    foreach(h IN LISTS layer_headers)
        vorn_guard_header(${h})
    endforeach()
endforeach()

function(vorn_computation_target target)
    target_link_libraries(${target} PUBLIC vorn_core)
    target_include_directories(${target} BEFORE PRIVATE ${VORN_GUARD_DIR})
endfunction()

# Tests that the guard holds: each probe under tests/layering is compiled as a computation file
# and must stop with the guard's message (or, for a bare Qt Widgets header, "No such file").
function(vorn_layering_tests)
    file(GLOB probes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/layering/*_probe.cpp)
    foreach(probe IN LISTS probes)
        get_filename_component(pname ${probe} NAME_WE)
        set(target layering_${pname})
        add_library(${target} OBJECT EXCLUDE_FROM_ALL ${probe})
        vorn_computation_target(${target})
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        add_test(NAME layering.${pname}
                 COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
        # Only this test runs the build tool in the build folder; two at once would clash.
        set_tests_properties(layering.${pname} PROPERTIES
            PASS_REGULAR_EXPRESSION "use the core only|QLabel: No such file"
            RESOURCE_LOCK vorn_build_folder)
    endforeach()
endfunction()
