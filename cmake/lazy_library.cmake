# Links `target` to the shared library `file` without making the program need it at start-up. Each function of the
# library whose symbol matches `pattern` gets a stand-in in `target` that loads the library at the first call of any
# of them, finds the real function and jumps to it; later calls jump straight there. A run that never calls the
# library neither maps nor relocates it, nor the many libraries that it needs in turn.
#
# The library joins the global scope, as one linked at start-up does, so that what looks up its libraries' functions
# by name at run time still finds them.
#
# The pattern keeps to the library's own names: a C++ library also exports the instances of other libraries'
# templates that it used, and a stand-in for those would load it for a call that has nothing to do with it.
function(folivo_link_lazily target file pattern)
  if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    target_link_libraries(${target} PRIVATE ${file})
    return()
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "SONAME +([^\n]+)" found "${header}")
  set(soname ${CMAKE_MATCH_1})
  execute_process(COMMAND ${CMAKE_NM} -D --defined-only --format=posix ${file}
    OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${table}")
  set(names)
  foreach(line IN LISTS lines)
    # "name[@version] type value size", where T, W and i are code.
    if(line MATCHES "^([^ @]+)[^ ]* [TWi] ")
      set(name ${CMAKE_MATCH_1})
      if(name MATCHES "${pattern}")
        list(APPEND names ${name})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(LENGTH names count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${file} has no function that matches ${pattern}")
  endif()

  string(MAKE_C_IDENTIFIER ${soname} id)
  set(prefix folivo_lazy_${id})
  set(listed)
  set(entries)
  set(thunks)
  set(slots)
  set(index 0)
  foreach(name IN LISTS names)
    string(APPEND listed "    \"${name}\",\n")
    string(APPEND entries "    .globl ${name}\n    .hidden ${name}\n    .type ${name}, @function\n${name}:\n"
                          "    jmp *${prefix}_slots+${index}*8(%rip)\n    .size ${name}, .-${name}\n")
    string(APPEND thunks "${prefix}_thunk_${index}:\n    pushq $${index}\n    jmp ${prefix}_common\n")
    string(APPEND slots "    .quad ${prefix}_thunk_${index}\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/lazy_${id}.cpp)
  file(CONFIGURE OUTPUT ${output} CONTENT [[
// Made by cmake/lazy_library.cmake from @file@: stand-ins that load @soname@ at the first call.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

constexpr const char* kNames[] = {
@listed@};

void* gLibrary = nullptr;
std::once_flag gLoaded;

}  // namespace

extern "C" {

__attribute__((visibility("hidden"))) extern void* @prefix@_slots[];

/// Answers the real function of stand-in `index`, and has its later calls go straight there.
__attribute__((visibility("hidden"), used)) void* @prefix@_resolve(unsigned long index) {
    std::call_once(gLoaded, [] { gLibrary = dlopen("@soname@", RTLD_NOW | RTLD_GLOBAL); });
    void* function = gLibrary ? dlsym(gLibrary, kNames[index]) : nullptr;
    if (!function) {
        std::fprintf(stderr, "folivo: %s is not to be had: %s\n", kNames[index], dlerror());
        std::abort();
    }
    __atomic_store_n(&@prefix@_slots[index], function, __ATOMIC_RELEASE);
    return function;
}
}

// A stand-in jumps through its slot, which first holds a thunk: that pushes the stand-in's number and calls the
// resolver, keeping every register that may carry an argument, then jumps to what the resolver found.
asm(R"(
    .text
@entries@
@thunks@
@prefix@_common:
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    subq $136, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movq 192(%rsp), %rdi
    call @prefix@_resolve
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    addq $8, %rsp
    jmp *%r11

    .data
    .balign 8
    .globl @prefix@_slots
    .hidden @prefix@_slots
@prefix@_slots:
@slots@
    .text
)");
]] @ONLY)
  target_sources(${target} PRIVATE ${output})
  target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
endfunction()
