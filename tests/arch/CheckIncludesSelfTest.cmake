# The layering check must catch each kind of break; run against made-up files.
function(check path line expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFILES=${path} "-DCONTENT_${path}=${line}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "refused although allowed: ${path}: ${line}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "not caught: ${path}: ${line}")
  endif()
endfunction()

check("model/Thing.cpp" "#include \"view/ObjectIndex.h\"" FALSE)
check("base/Thing.h" "#include \"shell/Settings.h\"" FALSE)
check("model/Thing.h" "#include \"editing/Tool.h\"" FALSE)
check("output/Thing.cpp" "#include \"exchange/Reader.h\"" FALSE)
check("view/Thing.cpp" "#include <QWidget>" FALSE)
check("model/Thing.cpp" "#include <QtWidgets/QMenu>" FALSE)
check("editing/Thing.cpp" "#include \"editing/ui/EditActions.h\"" FALSE)
check("model/ui/Thing.cpp" "#include \"shell/ui/Help.h\"" FALSE)

check("output/Thing.cpp" "#include \"view/BoardDrawing.h\"" TRUE)
check("shell/ui/Thing.cpp" "#include \"editing/ui/EditActions.h\"" TRUE)
check("view/ui/Thing.cpp" "#include <QWidget>" TRUE)
