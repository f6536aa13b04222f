# The two set-up commands: `make run` plays the game, `make test` builds and
# passes every test. Both install what the machine lacks first.
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-test build-fuzz bench screenshots clean

deps:
	@tools/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	tools/run-game

build-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

test: build-test build-fuzz
	ctest --preset asan
	ctest --preset fuzz

bench: build
	tools/run-benchmarks

# One picture of each screen, into build/screenshots/.
screenshots: build
	tools/make-screenshots

clean:
	rm -rf build
