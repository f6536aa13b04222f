# The two set-up commands: `make run` plays the game, `make test` builds and
# passes every test. Both install what the machine lacks first. Plain `make`
# lists the targets.
JOBS ?= $(shell nproc)
# Options for the host, passed on by `make run`: make run ARGS='--level 2'.
ARGS ?=

.DEFAULT_GOAL := help
.PHONY: help run test deps build build-run build-test build-fuzz build-clang bench screenshots clean

help:
	@echo 'make run          build the game, its local server and resources, and play it'
	@echo '                  (host options: make run ARGS="--level 2 --window-scale 0.5")'
	@echo 'make test         build the sanitizer and fuzz builds and run every test,'
	@echo '                  and compile the whole tree with clang as well'
	@echo 'make screenshots  one picture of each screen, into build/screenshots/'
	@echo 'make bench        build everything optimised and run the benchmarks'
	@echo 'make build        build everything optimised (build/default)'
	@echo 'make deps         install what the machine lacks'
	@echo 'make clean        remove build/'
	@echo 'JOBS=N sets the build parallelism (default: the number of processors)'

deps:
	@tools/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# Only what `make run` runs: the host, the game server and the resources.
build-run: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target quillfire qf-game-server qf_assets

run: build-run
	tools/run-game $(ARGS)

build-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Compiles only, so that clang's warnings stop the whole tree as GCC's do.
build-clang: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

test: build-test build-fuzz build-clang
	ctest --preset asan
	ctest --preset fuzz

bench: build
	tools/run-benchmarks

# One picture of each screen, into build/screenshots/.
screenshots: build
	tools/make-screenshots

clean:
	rm -rf build
