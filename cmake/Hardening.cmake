# Release programs built as Debian builds its packages': fortified libc calls, a stack
# protector, and the relocations read-only once loaded. Not in the sanitizer build
# (the sanitizers do their own checks) nor for the browser (no ELF there).
if(NOT KNOTWORK_SANITIZE AND NOT EMSCRIPTEN AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
