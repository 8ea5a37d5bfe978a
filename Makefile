# The two commands a user needs: `make test` and `make run`.
BUILD    ?= build
WERROR   ?= OFF
SANITIZE ?=
JOBS     ?= $(shell nproc)
# The sets of Debian packages a command needs (see scripts/install-deps.sh), and whether
# the build directory has the tests: a new one builds only the program, an existing one
# keeps what it has, and the commands that run tests turn them on.
SETS     = build run
TESTING  = $(if $(wildcard $(BUILD)/CMakeCache.txt),,OFF)
test bench screenshots fuzz sanitize: SETS = build package run test
test bench screenshots: TESTING = ON
package: SETS = build package

.PHONY: all deps configure build test run install package screenshots fuzz bench sanitize clean

all: build

deps:
	@scripts/install-deps.sh $(SETS)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DVIMBORC_WERROR=$(WERROR) -DVIMBORC_SANITIZE=$(SANITIZE) \
	  $(if $(TESTING),-DBUILD_TESTING=$(TESTING)) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD)/vimborc-editor ]; then $(BUILD)/vimborc-editor; \
	else echo "the editor is not built yet"; fi

install: build
	@cmake --install $(BUILD)

# The Debian package vimborc-editor_<version>_<arch>.deb, written to the build directory.
package: build
	@cd $(BUILD) && cpack -G DEB

# Screenshots of the three pages under Xvfb, written to docs/.
screenshots: build
	@scripts/screenshots.sh $(BUILD)/vimborc-editor

# Benchmarks print figures; none of them is a test.
bench: build
	@bench/side_by_side.sh $(BUILD)
	@bench/run-read-bench.sh $(BUILD)
	@bench/startup.sh $(BUILD)
	@bench/idle_wakeups.sh $(BUILD)
	@$(BUILD)/bench/text_edit_bench
	@$(BUILD)/bench/path_marks_bench

# Each fuzz target for FUZZ_SECONDS (default 60) with clang's libFuzzer.
FUZZ_SECONDS ?= 60
fuzz: deps
	@fuzz/run.sh $(FUZZ_SECONDS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# threaded parts under ThreadSanitizer.
sanitize: deps
	@scripts/sanitize.sh

clean:
	@rm -rf $(BUILD)
