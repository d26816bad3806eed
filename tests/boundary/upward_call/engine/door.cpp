// The door calls a function that only the roof defines.
void fvoRoofWork();

void fvoDoorWork() {
    fvoRoofWork();
}
