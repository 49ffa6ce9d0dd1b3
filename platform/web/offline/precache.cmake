# Writes the page's service worker: the list of every file of the page and a version made from
# their contents. Run by the build after every part has put its files in place:
#   cmake -DPAGE_DIR=<page> -DTEMPLATE=<sw.js.in> -P precache.cmake
file(GLOB_RECURSE _files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM _files sw.js)
# The compressed copies beside the files are the server's affair, not the page's.
list(FILTER _files EXCLUDE REGEX "\\.(br|gz|part)$")
list(SORT _files)
set(_list "'./'")
set(_sums "")
foreach(_f IN LISTS _files)
  file(MD5 ${PAGE_DIR}/${_f} _md5)
  string(APPEND _sums "${_f} ${_md5}\n")
  string(APPEND _list ",\n  '${_f}'")
endforeach()
string(MD5 SPRINKLES_PAGE_VERSION "${_sums}")
string(SUBSTRING ${SPRINKLES_PAGE_VERSION} 0 12 SPRINKLES_PAGE_VERSION)
set(SPRINKLES_PAGE_FILES "\n  ${_list}\n")
# Rewritten only when it changes, so an unchanged build leaves the browser's copy alone.
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
