void fvoRoofWork() {}

// The roof may call down: not a fault.
void fvoDoorWork();
void fvoRoofDrives() {
    fvoDoorWork();
}
