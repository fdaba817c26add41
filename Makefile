# make run: install what is missing, build, start Vorn2 (FILE=x.vdc opens it).
# make test: the same, then every test, then the sanitizer build's tests.
.PHONY: deps build run test test-asan test-tsan test-nogui fuzz clean

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/vorn2 $(FILE)

test: build
	ctest --preset default
	$(MAKE) test-asan

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

test-tsan:
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan -E DeathTest

test-nogui:
	cmake --preset nogui
	cmake --build --preset nogui
	ctest --preset nogui

fuzz:
	bash scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-tsan build-nogui build-fuzz
