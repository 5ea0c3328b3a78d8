# The layering check must catch each kind of break; run against made-up files.
set(cases
  "model/Thing.cpp|#include \"view/ObjectIndex.h\""
  "base/Thing.h|#include \"shell/Settings.h\""
  "model/Thing.h|#include \"editing/Tool.h\""
  "output/Thing.cpp|#include \"exchange/Reader.h\""
  "view/Thing.cpp|#include <QWidget>"
  "model/Thing.cpp|#include <QtWidgets/QMenu>"
  "editing/Thing.cpp|#include \"editing/ui/EditActions.h\""
  "model/ui/Thing.cpp|#include \"shell/ui/Help.h\"")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFILES=${path} "-DCONTENT_${path}=${line}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    message(FATAL_ERROR "not caught: ${path}: ${line}")
  endif()
endforeach()
set(ok
  "output/Thing.cpp|#include \"view/BoardDrawing.h\""
  "shell/ui/Thing.cpp|#include \"editing/ui/EditActions.h\""
  "view/ui/Thing.cpp|#include <QWidget>")
foreach(c IN LISTS ok)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFILES=${path} "-DCONTENT_${path}=${line}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "refused although allowed: ${path}: ${line}")
  endif()
endforeach()
