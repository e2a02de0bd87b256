JOBS ?= $(shell nproc)
EXAMPLE := examples/order-form.pdf
CTEST := ctest -j $(JOBS) --timeout 300 --output-on-failure --no-tests=error
SOURCES = $(shell git ls-files '*.h' '*.cpp')

.PHONY: all run test sanitize fuzz fuzz-coverage tidy bench format check-format packages clang-packages clean

all: build/build.ninja
	cmake --build build -j $(JOBS) --target viewer

# The window opens a copy under build/, so that saving it leaves the checkout as it is; a copy that has been
# saved since the example last changed is kept.
run: all
ifneq ($(DISPLAY)$(WAYLAND_DISPLAY),)
	@mkdir -p build/run && cp -u $(EXAMPLE) build/run/
	build/bin/folivo build/run/$(notdir $(EXAMPLE))
else
	build/bin/folivo --batch $(EXAMPLE) --click 0:100,622 --keys 'Ada Lovelace\t' --click 0:440,495 --keys '2\t' \
	  --render 0:build/order-form.png --save build/order-form.pdf
	@echo "There is no display, so the example was filled in without one: build/order-form.pdf, build/order-form.png"
endif

test: build/build.ninja
	cmake --build build -j $(JOBS)
	$(CTEST) --test-dir build

sanitize: packages
	cmake --preset sanitize
	cmake --build build/sanitize -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/leaks.supp:print_suppressions=0 $(CTEST) --test-dir build/sanitize

# The libFuzzer engines, one for each folder of fuzz/inputs, each then run for FUZZ_SECONDS from its seeds into
# build/fuzzers/corpus: fuzz/README.md says how to run them for longer.
FUZZ_SECONDS ?= 10

fuzz: packages clang-packages
	cmake --preset fuzz
	cmake --build build/fuzzers -j $(JOBS) --target fuzzers
	tools/fuzz-run $(FUZZ_SECONDS)

# The same engines with source coverage, each run once over its inputs and over CORPUS/TARGET when CORPUS is given:
# the lines and branches that fuzz/README.md gives.
fuzz-coverage: packages clang-packages
	cmake --preset fuzz-coverage
	cmake --build build/fuzz-coverage -j $(JOBS) --target fuzzers
	tools/fuzz-coverage $(CORPUS)

# clang-tidy over the viewer, the platform layer and the plug-in.
TIDY_FILES := '^$(CURDIR)/(plugin|host|platform)/'

tidy: packages clang-packages
	cmake --preset fuzz >/dev/null
	run-clang-tidy-16 -p build/fuzzers -quiet -j $(JOBS) -extra-arg=-include -extra-arg=$(CURDIR)/tools/tidy-builtins.h \
	  $(TIDY_FILES)

bench: build/build.ninja
	cmake --build build -j $(JOBS) --target folivo-bench
	build/bin/folivo-bench

format: packages
	@clang-format -i $(SOURCES)

check-format: packages
	@clang-format --dry-run --Werror $(SOURCES)

build/build.ninja: | packages
	cmake --preset default

packages:
	@tools/install-packages

clang-packages:
	@tools/install-packages packages-clang.txt

clean:
	rm -rf build
