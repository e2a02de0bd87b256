// Read first by clang-tidy. Next to its analysis clang-tidy 16 preprocesses each file once more, and in that pass
// __has_builtin answers no for every library builtin, so a header that insists on one (SpiderMonkey's wants
// __builtin_clz and __builtin_ctz) stops the file with an #error. In that pass alone, every builtin is there.
#if !__has_builtin(__builtin_expect)
#pragma clang diagnostic ignored "-Wbuiltin-macro-redefined"
#define __has_builtin(name) 1
#endif
