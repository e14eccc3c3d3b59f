# Makes the HTML manual that F1 opens from the Markdown manual, with cmark-gfm (its table
# extension, for the option tables), inside the page of wendrix.html.in, which gives it its
# title, character set, language and the version. The Markdown's own first heading gives way
# to the page's, which names the version.
#   cmake -DCMARK=... -DSOURCE=docs/manual.md -DPAGE=wendrix.html.in -DOUTPUT=...
#         -DPROJECT_VERSION=... -P manual.cmake
foreach(needed CMARK SOURCE PAGE OUTPUT PROJECT_VERSION)
    if(NOT DEFINED ${needed})
        message(FATAL_ERROR "manual.cmake: ${needed} is not set")
    endif()
endforeach()
execute_process(COMMAND ${CMARK} --extension table --to html ${SOURCE}
    OUTPUT_VARIABLE body COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^<h1>[^\n]*</h1>\n" "" WENDRIX_MANUAL_BODY "${body}")
if(WENDRIX_MANUAL_BODY STREQUAL body)
    message(FATAL_ERROR "manual.cmake: ${SOURCE} does not begin with its title")
endif()
string(STRIP "${WENDRIX_MANUAL_BODY}" WENDRIX_MANUAL_BODY)
configure_file(${PAGE} ${OUTPUT} @ONLY)
# configure_file leaves a page of the same text as it was, older than its source.
file(TOUCH ${OUTPUT})
