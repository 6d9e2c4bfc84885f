# A thin front to the CMake presets; see docs/building.md.

PRESET ?= release
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

BUILD = build/$(PRESET)
SOURCES = $(shell find platform zelk XEB kernel tests bench examples -name '*.h' -o -name '*.cpp' -o -name '*.c')
CLANG_FORMAT = clang-format-19
build_targets = cmake --build $(BUILD) --parallel $(JOBS) --target

.PHONY: all demo test test-whole bench fuzz check-install format lint clean configure packages

all: configure
	$(build_targets) all

demo: configure
	$(build_targets) example_host example_c_host siblings
	$(BUILD)/bin/example_host
	$(BUILD)/bin/example_c_host
	python3 examples/python_host.py $(BUILD)/lib/libWShared.so

test: configure
	$(build_targets) tests
	ctest --preset $(PRESET) --parallel $(JOBS)

# The programs of the allocator's and the threads' tests, each run whole in one process, as GoogleTest runs a program,
# where CTest runs each test in a process of its own.
WHOLE_TESTS = zelk_memory_tests zelk_objects_tests zelk_core_tests xeb_threads_tests

test-whole: configure
	$(build_targets) $(WHOLE_TESTS)
	@for program in $(WHOLE_TESTS); do echo $$program; $(BUILD)/bin/$$program --gtest_brief=1 || exit 1; done

bench: configure
	$(build_targets) wshared_bench
	$(BUILD)/bin/wshared_bench

check-install: configure
	$(build_targets) WShared siblings WShared_verify_interface_header_sets
	tools/check-install $(BUILD)

fuzz:
	@tools/install-packages clang-19 libclang-rt-19-dev
	@cmake --preset fuzz --log-level=WARNING -DWSHARED_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build build/fuzz --parallel $(JOBS) --target fuzzers
	ctest --preset fuzz --parallel $(JOBS) --tests-regex '$(FUZZ_TARGETS).*'

format: packages
	@$(CLANG_FORMAT) -i $(SOURCES)

lint: packages
	@echo $(SOURCES) | xargs -n 64 -P $(JOBS) $(CLANG_FORMAT) --dry-run --Werror
	@tools/check-includes $(SOURCES)

clean:
	rm -rf build

configure: packages
	@cmake --preset $(PRESET) --log-level=WARNING >/dev/null

packages:
	@tools/install-packages
