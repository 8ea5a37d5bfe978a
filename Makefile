# The two commands a user needs: `make test` and `make run`.
BUILD    ?= build
WERROR   ?= OFF
SANITIZE ?=
JOBS     ?= $(shell nproc)

.PHONY: all deps configure build test run install screenshots fuzz bench clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DVIMBORC_WERROR=$(WERROR) -DVIMBORC_SANITIZE=$(SANITIZE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD)/vimborc-editor ]; then \
	  VIMBORC_OUTPUT="$${VIMBORC_OUTPUT:-$$HOME/.vimborc}" $(BUILD)/vimborc-editor; \
	else echo "the editor is not built yet"; fi

install: build
	@cmake --install $(BUILD)

clean:
	@rm -rf $(BUILD)
